#include "data/datasources/remote/http/log_interceptor.h"

#include "core/logger.h"
#include "data/datasources/remote/http/secret_mask.h"

namespace tindaro {

// Builds without the module log start with the exchange log off too.
Q_LOGGING_CATEGORY(lcHttp, "tindaro.http", Logger::enabled() ? QtDebugMsg : QtInfoMsg)

namespace {

/// Whether an exchange is written at all: when not, no line, mask or copy is made.
bool logging() {
    if constexpr (Logger::enabled()) {
        return lcHttp().isDebugEnabled();
    } else {
        return false;
    }
}

void line(const std::string& text) {
    qCDebug(lcHttp).noquote() << QString::fromStdString(text);
}

void headerLines(const HttpHeaders& headers) {
    for (const auto& [name, value] : SecretMask::headers(headers)) {
        line("  " + name + ": " + value);
    }
}

}  // namespace

LogInterceptor::LogInterceptor(std::string defaultBaseUrl)
    : defaultBaseUrl_(std::move(defaultBaseUrl)) {}

void LogInterceptor::onRequest(HttpRequest& request) {
    if (!logging()) {
        return;
    }
    line("--> " + request.method + " " + SecretMask::url(request.url(defaultBaseUrl_)));
    headerLines(request.headers);
    if (request.body) {
        line("  body: " + SecretMask::json(*request.body)
                              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

void LogInterceptor::onResponse(const HttpRequest& request, const HttpResponse& response) {
    if (!logging()) {
        return;
    }
    line("<-- " + std::to_string(response.statusCode) + " " + request.method + " " +
         SecretMask::url(request.url(defaultBaseUrl_)));
    headerLines(response.headers);
    line("  body: " + SecretMask::body(response.rawBody));
}

QCoro::Task<std::optional<HttpResponse>> LogInterceptor::onError(HttpRequest& /*request*/,
                                                                 const HttpClientError& error) {
    if (logging()) {
        line(std::string("<-- failed: ") + error.what());
        if (const auto& response = error.response()) {
            headerLines(response->headers);
            line("  body: " + SecretMask::body(response->rawBody));
        }
    }
    co_return std::nullopt;
}

}  // namespace tindaro
