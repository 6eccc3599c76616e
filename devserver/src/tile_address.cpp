#include "tile_address.h"

#include "request_error.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace tindaro::devserver {

namespace {

constexpr std::string_view kSuffix = ".png";
/// Enough for the largest index of the deepest level (2^20 − 1) and then some; longer runs of
/// digits are refused before they can overflow.
constexpr std::size_t kLongestNumber = 8;

std::string shape(std::string_view path) {
    return "A tile is asked for as /tiles/{z}/{x}/{y}.png, not /tiles/" + std::string(path);
}

/// A whole number in plain digits: no sign, no space, no leading "+".
std::int64_t number(std::string_view text, const char* name, std::string_view path) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        throw RequestError(std::string(name) + " must be a whole number; " + shape(path));
    }
    if (text.size() > kLongestNumber) {
        throw RequestError(std::string(name) + " " + std::string(text) +
                           " is outside the tile grid");
    }
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

TileAddress TileAddress::parse(std::string_view path) {
    if (!path.ends_with(kSuffix)) {
        throw RequestError(shape(path));
    }
    std::string_view rest = path.substr(0, path.size() - kSuffix.size());
    std::array<std::string_view, 3> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto slash = rest.find('/');
        const bool last = i + 1 == parts.size();
        if (last != (slash == std::string_view::npos)) {
            throw RequestError(shape(path));
        }
        parts[i] = rest.substr(0, slash);
        rest = last ? std::string_view() : rest.substr(slash + 1);
    }
    const auto z = number(parts[0], "z", path);
    if (z > kMaxZoom) {
        throw RequestError("z " + std::to_string(z) + " is outside 0.." + std::to_string(kMaxZoom));
    }
    const std::int64_t last = (std::int64_t{1} << z) - 1;
    const auto x = number(parts[1], "x", path);
    const auto y = number(parts[2], "y", path);
    for (const auto& [name, value] : {std::pair{"x", x}, std::pair{"y", y}}) {
        if (value > last) {
            throw RequestError(std::string(name) + " " + std::to_string(value) + " is outside 0.." +
                               std::to_string(last) + " at zoom " + std::to_string(z));
        }
    }
    return {static_cast<int>(z), static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace tindaro::devserver
