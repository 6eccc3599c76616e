#pragma once

#include "core/error/error.h"
#include "core/error/http_response.h"

#include <optional>

namespace tindaro {

/// A failed HTTP exchange. Carries the server's response when there was one (a status
/// outside 200-299); time-outs and connection failures carry none.
class HttpClientError : public Error {
public:
    enum class Kind {
        ConnectTimeout,
        ReceiveTimeout,
        BadResponse,  // the server answered with a status outside 200-299
        Connection,   // refused, dropped, unreachable, TLS and the like
    };

    /// `description` must already be free of secrets (the URL masked).
    HttpClientError(Kind kind, std::string description,
                    std::optional<HttpResponse> response = std::nullopt);

    Kind kind() const { return kind_; }
    const std::optional<HttpResponse>& response() const { return response_; }
    bool hasResponse() const { return response_.has_value(); }
    std::optional<int> statusCode() const;

    ErrorPtr clone() const override { return std::make_shared<HttpClientError>(*this); }
    const HttpClientError* asHttpClientError() const override { return this; }

private:
    Kind kind_;
    std::optional<HttpResponse> response_;
};

}  // namespace tindaro
