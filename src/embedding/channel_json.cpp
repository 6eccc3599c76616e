#include "embedding/channel_json.h"

#include <QStringDecoder>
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
    // The parser refuses ill-formed UTF-8 in strings, and any byte above ASCII outside them.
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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded =
        decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

}  // namespace tindaro::channel_json
