#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tindaro::devserver {

/// A misbehaviour the stand-in platform can be told to show on its next answers.
struct Fault {
    enum class Kind {
        Slow,            // wait `delay`, then answer normally
        Status,          // answer `status` with `body` (a JSON "description" by default)
        MalformedBody,   // 200, declared JSON, bytes that are not JSON
        NonObjectBody,   // 200 with `body` (JSON null by default)
        DropConnection,  // send the status line and headers, then close the connection
        LoseAnswer,      // do the work as usual, then drop the connection instead of answering
    };

    Kind kind = Kind::Status;
    int status = 500;
    std::optional<std::string> body{};
    /// How long `Slow` waits; any other kind waits this long before it misbehaves.
    std::chrono::milliseconds delay{0};
    /// Only requests whose path starts with this; empty matches every path.
    std::string pathPrefix{};
    /// How many matching requests it applies to.
    int times = 1;

    /// {"kind": "slow"|"status"|"malformed_body"|"non_object_body"|"drop_connection"|"lose_answer",
    ///  "status", "body", "delay_ms", "path_prefix", "times"}; throws std::runtime_error.
    static Fault fromJson(const nlohmann::json& value);
};

/// The queue of planned faults; safe to use from the test thread and the server's threads.
class FaultPlan {
public:
    void add(Fault fault);
    void clear();
    /// The first planned fault that applies to `path`, used up by one.
    std::optional<Fault> take(const std::string& path);
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<Fault> faults_;
};

}  // namespace tindaro::devserver
