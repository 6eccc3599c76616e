#include "data/datasources/remote/remote_answer.h"

#include "core/error/error.h"
#include "core/error/json_format_error.h"
#include "core/extensions/iterable_extensions.h"

#include <QByteArray>

namespace tindaro {

const nlohmann::json& RemoteAnswer::body(const HttpResponse& response, Kind kind,
                                         std::string_view what) {
    const char* expected = kind == Kind::Object ? "a JSON object" : "a JSON list";
    if (!response.json) {
        throw JsonFormatError(std::string(what), expected);
    }
    const bool ok = kind == Kind::Object ? response.json->is_object() : response.json->is_array();
    if (!ok) {
        throw JsonFormatError(std::string(what), expected);
    }
    return *response.json;
}

std::string RemoteAnswer::pathSegment(std::string_view value) {
    // No encoding can carry these: "%2E%2E" is ".." to every URL parser.
    if (value.empty() || value == "." || value == "..") {
        throw PlainError("\"" + std::string(value) + "\" cannot be sent as a path segment");
    }
    // A segment may hold the unreserved characters, the sub-delimiters, ":" and "@" as they
    // are (RFC 3986, 3.3); everything else ("/", "?", "#", "%", blanks, controls, other
    // ASCII marks and every non-ASCII byte) is percent-encoded.
    const auto bytes = QByteArray(value.data(), static_cast<qsizetype>(value.size()));
    return bytes.toPercentEncoding(QByteArrayLiteral("!$&'()*+,;=:@")).toStdString();
}

std::string RemoteAnswer::real(double value) {
    return numberText(value);
}

void RemoteAnswer::addIfPresent(QueryParams& query, const std::string& name,
                                const std::optional<std::string>& value) {
    if (value) {
        query.emplace_back(name, *value);
    }
}

}  // namespace tindaro
