#pragma once

#include <string_view>

namespace tindaro::devserver {

/// One tile of the Web Mercator grid ("slippy map" numbering): level `z` has 2^z × 2^z tiles,
/// `x` east from longitude −180, `y` south from the grid's northern edge.
struct TileAddress {
    static constexpr int kMaxZoom = 20;

    int z = 0;
    int x = 0;
    int y = 0;

    bool operator==(const TileAddress&) const = default;

    /// Reads "{z}/{x}/{y}.png" (the path after "/tiles/"): whole numbers written as plain
    /// digits, `z` from 0 to `kMaxZoom`, `x` and `y` inside the grid of that level. Throws
    /// `RequestError` (400) saying what is wrong.
    static TileAddress parse(std::string_view path);
};

}  // namespace tindaro::devserver
