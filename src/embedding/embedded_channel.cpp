#include "embedded_channel.h"

#include "core/logger.h"
#include "embedding/channel_json.h"
#include "platform_channel/platform_binding.h"

#include <QCoroSignal>

namespace tindaro {

/// One call waiting for its answer; lives on the channel's thread, so an answer given on
/// another thread is queued to it.
class EmbeddedChannel::Pending : public QObject {
    Q_OBJECT

public:
    explicit Pending(std::string method) : method_(std::move(method)) {}
    const std::string& method() const { return method_; }

    void settleWith(std::optional<ChannelValue> value, std::exception_ptr error) {
        if (done_) {
            return;
        }
        value_ = std::move(value);
        error_ = std::move(error);
        done_ = true;
        emit settled();
    }

    bool done() const { return done_; }
    ChannelValue take() {
        if (error_) {
            std::rethrow_exception(error_);
        }
        return std::move(*value_);
    }

signals:
    void settled();

private:
    std::string method_;
    std::optional<ChannelValue> value_;
    std::exception_ptr error_;
    bool done_ = false;
};

EmbeddedChannel::EmbeddedChannel(CallHandler handler) : handler_(std::move(handler)) {}

EmbeddedChannel::~EmbeddedChannel() = default;

std::string EmbeddedChannel::name() const {
    return PlatformBinding::kChannelName;
}

QCoro::Task<ChannelValue> EmbeddedChannel::invokeMethod(std::string method, ChannelValue argument) {
    auto pending = std::make_shared<Pending>(method);
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(mutex_);
        if (closed_) {
            throw MissingPluginException(method);
        }
        id = nextId_++;
        waiting_.emplace(id, pending);
    }
    try {
        handler_(id, method, channel_json::fromValue(argument));
    } catch (const std::exception& error) {
        // A host callback that throws has not taken the call: it fails as a host error.
        settle(id, [&error](Pending& p) {
            p.settleWith(std::nullopt, std::make_exception_ptr(PlatformException(
                                           "HOST_CALLBACK_FAILED", error.what())));
        });
    } catch (...) {
        settle(id, [](Pending& p) {
            p.settleWith(std::nullopt, std::make_exception_ptr(PlatformException(
                                           "HOST_CALLBACK_FAILED", "unknown exception")));
        });
    }
    if (!pending->done()) {
        auto settled = qCoro(pending.get(), &Pending::settled);
        co_await std::move(settled);
    }
    co_return pending->take();
}

EmbeddedChannel::Taken EmbeddedChannel::settle(std::uint64_t id,
                                               std::function<void(Pending&)> outcome) {
    std::shared_ptr<Pending> pending;
    {
        const std::lock_guard lock(mutex_);
        if (closed_) {
            return Taken::closed;
        }
        const auto found = waiting_.find(id);
        if (found == waiting_.end()) {
            return Taken::unknownCall;
        }
        pending = std::move(found->second);
        waiting_.erase(found);
    }
    // Always queued, even on the channel's own thread: the waiting call resumes on a later
    // turn, never inside the host's handler.
    QMetaObject::invokeMethod(
        pending.get(), [pending, outcome = std::move(outcome)] { outcome(*pending); },
        Qt::QueuedConnection);
    return Taken::delivered;
}

EmbeddedChannel::Taken EmbeddedChannel::answer(std::uint64_t id, ChannelValue value) {
    return settle(id, [value = std::move(value)](Pending& p) { p.settleWith(value, nullptr); });
}

EmbeddedChannel::Taken EmbeddedChannel::fail(std::uint64_t id, std::string code,
                                             std::string message) {
    return settle(id, [code = std::move(code), message = std::move(message)](Pending& p) {
        p.settleWith(std::nullopt, std::make_exception_ptr(PlatformException(code, message)));
    });
}

EmbeddedChannel::Taken EmbeddedChannel::notImplemented(std::uint64_t id) {
    return settle(id, [](Pending& p) {
        p.settleWith(std::nullopt, std::make_exception_ptr(MissingPluginException(p.method())));
    });
}

void EmbeddedChannel::close() {
    std::unordered_map<std::uint64_t, std::shared_ptr<Pending>> dropped;
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(waiting_);
    }
    for (auto& [id, pending] : dropped) {
        QMetaObject::invokeMethod(
            pending.get(),
            [pending] {
                pending->settleWith(std::nullopt, std::make_exception_ptr(
                                                      MissingPluginException(pending->method())));
            },
            Qt::QueuedConnection);
    }
}

bool EmbeddedChannel::isClosed() const {
    const std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace tindaro

#include "embedded_channel.moc"
