#pragma once

#include "data/datasources/remote/http/http_interceptor.h"

#include <QLoggingCategory>
#include <string>

namespace tindaro {

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

/// Writes every request (method, URL, headers, body), response (status, headers, body) and
/// failure to the "tindaro.http" log category, with every secret masked. On in development
/// builds; QT_LOGGING_RULES="tindaro.http.debug=false" turns it off. Builds without the module
/// log build nothing for it.
class LogInterceptor : public HttpInterceptor {
public:
    explicit LogInterceptor(std::string defaultBaseUrl);

    void onRequest(HttpRequest& request) override;
    void onResponse(const HttpRequest& request, const HttpResponse& response) override;
    QCoro::Task<std::optional<HttpResponse>> onError(HttpRequest& request,
                                                     const HttpClientError& error) override;

private:
    std::string defaultBaseUrl_;
};

}  // namespace tindaro
