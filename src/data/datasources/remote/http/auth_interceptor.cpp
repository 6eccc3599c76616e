#include "data/datasources/remote/http/auth_interceptor.h"

#include "core/json/json_reader.h"
#include "core/json/json_writer.h"
#include "core/logger.h"
#include "data/datasources/remote/http/http_client.h"

namespace tindaro {

AuthInterceptor::AuthInterceptor(std::shared_ptr<AppConfig> config, HttpClient& client,
                                 DeviceInfo::Os os)
    : config_(std::move(config)), client_(client), os_(os) {}

void AuthInterceptor::onRequest(HttpRequest& request) {
    request.setHeader("Authorization", "Bearer " + config_->token);
    request.setHeader("Accepts-Version", "2");
}

QCoro::Task<std::optional<HttpResponse>> AuthInterceptor::onError(HttpRequest& request,
                                                                  const HttpClientError& error) {
    if (error.statusCode() != 401 || request.isTokenRefresh || request.isRetry) {
        co_return std::nullopt;
    }
    if (!co_await refreshToken()) {
        co_return std::nullopt;
    }
    request.setHeader("Authorization", "Bearer " + config_->token);
    HttpRequest retry = request;
    retry.isRetry = true;
    // The retry's answer, success or failure, is the answer of the failed request.
    co_return co_await client_.fetch(std::move(retry));
}

QCoro::Task<bool> AuthInterceptor::refreshToken() {
    HttpRequest refresh;
    refresh.method = "POST";
    refresh.path = kRefreshPath;
    refresh.isTokenRefresh = true;
    refresh.body = nlohmann::ordered_json{
        {"refresh_token", orNull(config_->refreshToken)},
        {"mobile", orNull(config_->userId)},
        {"type", os_ == DeviceInfo::Os::Android ? "android" : "ios"},
    };
    std::optional<HttpResponse> answer;
    try {
        answer = co_await client_.fetch(std::move(refresh));
    } catch (const HttpClientError&) {
        co_return false;  // the first failure goes on unchanged
    }
    if (answer->statusCode != 200 || !answer->json) {
        co_return false;
    }
    try {
        auto token = readString(*answer->json, "token");
        auto refreshToken = readOptionalString(*answer->json, "refresh_token");
        config_->token = std::move(token);
        config_->refreshToken = std::move(refreshToken);
    } catch (const JsonFormatError& error) {
        logger().error("Error", error);
        co_return false;
    }
    logger().debug("Token refreshed");
    co_return true;
}

}  // namespace tindaro
