#include "embedding/channel_json.h"

#include <nlohmann/json.hpp>

namespace tindaro::channel_json {

namespace {

using nlohmann::ordered_json;

/// A text that is the JSON text of an object or a list, parsed; nothing otherwise.
std::optional<ordered_json> structured(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '{' && text[first] != '[')) {
        return std::nullopt;
    }
    auto parsed = ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::string dump(const ordered_json& value) {
    // Invalid UTF-8 in a module text cannot stop the call: it is replaced, not thrown.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

std::string fromValue(const ChannelValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<V, std::string>) {
                if (auto parsed = structured(v)) {
                    return dump(*parsed);
                }
                return dump(ordered_json(v));
            } else {
                return dump(ordered_json(v));
            }
        },
        value);
}

std::optional<ChannelValue> toValue(std::string_view json) {
    // The parser checks the UTF-8 of strings; the check here also covers bytes outside them.
    if (!isUtf8(json)) {
        return std::nullopt;
    }
    const auto parsed = ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    switch (parsed.type()) {
        case ordered_json::value_t::null:
            return ChannelValue{};
        case ordered_json::value_t::boolean:
            return ChannelValue{parsed.get<bool>()};
        case ordered_json::value_t::number_integer:
            return ChannelValue{parsed.get<std::int64_t>()};
        case ordered_json::value_t::number_unsigned: {
            const auto n = parsed.get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return ChannelValue{static_cast<std::int64_t>(n)};
            }
            return ChannelValue{static_cast<double>(n)};
        }
        case ordered_json::value_t::number_float:
            return ChannelValue{parsed.get<double>()};
        case ordered_json::value_t::string:
            return ChannelValue{parsed.get<std::string>()};
        default:
            return ChannelValue{parsed.dump()};
    }
}

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace tindaro::channel_json
