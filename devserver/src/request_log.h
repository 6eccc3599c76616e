#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tindaro::devserver {

/// One request as it arrived: the query in the order it was sent, decoded.
struct ReceivedRequest {
    std::string method;
    /// Decoded: a segment sent as "A%2FB" reads "A/B" here.
    std::string path;
    /// As sent, still percent-encoded, without the query.
    std::string rawPath;
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The first header of that name, case-insensitive; "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

/// The requests the stand-in received, in arrival order: the latest `kKept`, so that a
/// long-running stand-in (a soak, a demo left open) does not grow without bound.
class RequestLog {
public:
    static constexpr std::size_t kKept = 10000;

    /// Keeps `request`, dropping the oldest one when `kKept` are kept already.
    void add(ReceivedRequest request);
    std::vector<ReceivedRequest> all() const;
    /// The requests whose path is exactly `path`.
    std::vector<ReceivedRequest> to(const std::string& path) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<ReceivedRequest> requests_;
};

/// Splits "a=1&b=%20x" into decoded pairs, in order.
std::vector<std::pair<std::string, std::string>> parseQuery(const std::string& query);
std::string percentDecode(const std::string& text, bool plusIsSpace);

}  // namespace tindaro::devserver
