#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace tindaro {

class Error;
class HttpClientError;
using ErrorPtr = std::shared_ptr<const Error>;

/// Base of every error the module throws on purpose. An error travels as a value inside
/// `DataFailed` and `UIErrorState`, so each kind can copy itself onto the heap.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~Error() override;

    /// A heap copy of this error with its dynamic type kept.
    virtual ErrorPtr clone() const = 0;
    /// This error as the HTTP client's, or null when it is of another kind.
    virtual const HttpClientError* asHttpClientError() const { return nullptr; }
};

/// An error that is just a message.
class PlainError : public Error {
public:
    using Error::Error;
    ErrorPtr clone() const override { return std::make_shared<PlainError>(*this); }
};

}  // namespace tindaro
