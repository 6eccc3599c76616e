#pragma once

#include <QHashFunctions>
#include <compare>
#include <cstddef>

namespace tindaro {

/// One tile of the Web Mercator grid ("slippy map" numbering): level `z` has 2^z × 2^z tiles,
/// `x` east from longitude −180, `y` south from the grid's northern edge.
struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;

    auto operator<=>(const TileId&) const = default;

    /// The tile one zoom level up that contains this one; `z` must be above 0.
    TileId parent() const { return {z - 1, x >> 1, y >> 1}; }
};

inline size_t qHash(const TileId& id, size_t seed = 0) {
    return qHashMulti(seed, id.z, id.x, id.y);
}

}  // namespace tindaro
