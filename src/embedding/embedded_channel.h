#pragma once

#include "platform_channel/method_channel.h"

#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tindaro {

/// The method channel of a host that embeds the module through the public API: each call
/// gets an id and goes to the host's handler with its argument as JSON text; the host answers
/// it once, from any thread, and the answer reaches the waiting call on the thread the
/// channel lives on, on a later turn of its event loop.
class EmbeddedChannel final : public MethodChannel {
public:
    /// Gets (call id, method, argument as JSON text), on the channel's thread.
    using CallHandler = std::function<void(std::uint64_t, const std::string&, const std::string&)>;

    enum class Taken { delivered, unknownCall, closed };

    explicit EmbeddedChannel(CallHandler handler);
    ~EmbeddedChannel() override;

    std::string name() const override;
    QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue argument) override;

    /// Any thread. Each call takes one answer: the first.
    Taken answer(std::uint64_t id, ChannelValue value);
    Taken fail(std::uint64_t id, std::string code, std::string message);
    Taken notImplemented(std::uint64_t id);

    /// Refuses every later call and answer; calls still waiting end as "not implemented" (the
    /// host is gone), on a later turn of the event loop.
    void close();
    bool isClosed() const;

private:
    class Pending;
    Taken settle(std::uint64_t id, std::function<void(Pending&)> outcome);

    CallHandler handler_;
    mutable std::mutex mutex_;
    std::unordered_map<std::uint64_t, std::shared_ptr<Pending>> waiting_;
    std::uint64_t nextId_ = 1;
    bool closed_ = false;
};

}  // namespace tindaro
