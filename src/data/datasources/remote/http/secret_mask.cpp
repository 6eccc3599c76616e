#include "data/datasources/remote/http/secret_mask.h"

#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

namespace tindaro {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool isSecretHeader(std::string_view name) {
    return equalsIgnoringCase(name, "Authorization") || equalsIgnoringCase(name, "Api-Key");
}

constexpr std::array kSecretQueryKeys{"api_key", "token"};
constexpr std::array kSecretJsonKeys{"token", "refresh_token", "api_key"};

template <typename Json>
void maskInPlace(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const bool secret =
                std::ranges::find(kSecretJsonKeys, it.key()) != kSecretJsonKeys.end();
            if (secret && !it.value().is_null()) {
                it.value() = SecretMask::kMasked;
            } else {
                maskInPlace(it.value());
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) {
            maskInPlace(item);
        }
    }
}

/// A secret key name, quoted or not, then ":" or "=", then its value: a quoted text (up to
/// its closing quote, or to the end of a cut-off text) or a bare word. The key name stands
/// alone: "token" does not match inside "tokens" or "my_token".
const std::regex& secretAssignment() {
    static const std::regex pattern(
        R"((^|[^A-Za-z0-9_])(["']?)(refresh_token|api_key|token)\2(\s*[:=]\s*))"
        R"(("(?:[^"\\]|\\.)*"?|'[^']*'?|[^\s,&;}\]"']+))",
        std::regex::icase);
    return pattern;
}

std::string maskAssignments(const std::string& text) {
    std::string masked;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.cbegin(), text.cend(), secretAssignment()), end; it != end;
         ++it) {
        const auto& match = *it;
        masked.append(last, match[5].first);
        const std::string value = match[5].str();
        const char quote = value.empty() ? '\0' : value.front();
        if (quote == '"' || quote == '\'') {
            masked += quote;
            masked += SecretMask::kMasked;
            masked += quote;
        } else {
            masked += SecretMask::kMasked;
        }
        last = match[5].second;
    }
    masked.append(last, text.cend());
    return masked;
}

}  // namespace

std::string SecretMask::header(const std::string& name, const std::string& value) {
    return isSecretHeader(name) ? std::string(kMasked) : value;
}

HttpHeaders SecretMask::headers(const HttpHeaders& headers) {
    HttpHeaders masked;
    masked.reserve(headers.size());
    for (const auto& [name, value] : headers) {
        masked.emplace_back(name, header(name, value));
    }
    return masked;
}

std::string SecretMask::url(const QUrl& url) {
    QUrl copy(url);
    if (!copy.password().isEmpty()) {
        copy.setPassword(QString::fromLatin1(kMasked));
    }
    if (!copy.hasQuery()) {
        return copy.toString(QUrl::FullyEncoded).toStdString();
    }
    QUrlQuery query(copy);
    auto items = query.queryItems(QUrl::FullyEncoded);
    for (auto& [key, value] : items) {
        const auto name = key.toStdString();
        if (std::ranges::find(kSecretQueryKeys, name) != kSecretQueryKeys.end()) {
            value = QString::fromLatin1(kMasked);
        }
    }
    query.setQueryItems(items);
    copy.setQuery(query);
    return copy.toString(QUrl::FullyEncoded).toStdString();
}

std::string SecretMask::body(const std::string& text) {
    auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return maskAssignments(text);
    }
    return json(std::move(parsed)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json SecretMask::json(nlohmann::json value) {
    maskInPlace(value);
    return value;
}

nlohmann::ordered_json SecretMask::json(nlohmann::ordered_json value) {
    maskInPlace(value);
    return value;
}

}  // namespace tindaro
