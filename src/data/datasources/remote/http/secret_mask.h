#pragma once

#include "core/error/http_response.h"

#include <QUrl>
#include <nlohmann/json.hpp>
#include <string>

namespace tindaro {

/// Hides secrets before anything reaches a log or an error message: the "Authorization"
/// and "Api-Key" headers (in any letter case), the "api_key" and "token" query parameters,
/// the password of a URL's user part, and the "token", "refresh_token" and "api_key" values
/// of bodies, JSON or not.
class SecretMask {
public:
    static constexpr const char* kMasked = "***";

    static std::string header(const std::string& name, const std::string& value);
    static HttpHeaders headers(const HttpHeaders& headers);
    static std::string url(const QUrl& url);
    /// A JSON text with secret values masked. Any other text (a broken or cut-off JSON
    /// answer, a form, plain text) has the value after each secret key name masked
    /// (`"token": "…"`, `token=…`, `token: …`).
    static std::string body(const std::string& text);
    static nlohmann::json json(nlohmann::json value);
    static nlohmann::ordered_json json(nlohmann::ordered_json value);
};

}  // namespace tindaro
