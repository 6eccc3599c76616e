#include "platform_channel/host_call.h"

#include "core/async/start_detached.h"
#include "core/error/error.h"

#include <QCoro/QCoroSignal>

namespace tindaro {

QCoro::Task<ChannelValue> HostCall::run(std::shared_ptr<MethodChannel> channel, std::string method,
                                        ChannelValue argument, std::chrono::milliseconds timeout) {
    auto self = std::make_shared<HostCall>();
    // The call runs on its own and keeps `self`; this side waits for it or for the time-out.
    startDetached(forward(std::move(channel), method, std::move(argument), self));
    if (!self->done_) {
        auto answered = qCoro(self.get(), &HostCall::finished, timeout);
        co_await std::move(answered);
    }
    if (!self->done_) {
        throw PlainError("The host did not answer " + method + " within " +
                         std::to_string(timeout.count()) + " ms");
    }
    if (self->error_) {
        std::rethrow_exception(self->error_);
    }
    co_return std::move(*self->value_);
}

QCoro::Task<> HostCall::forward(std::shared_ptr<MethodChannel> channel, std::string method,
                                ChannelValue argument, std::shared_ptr<HostCall> self) {
    try {
        auto answer = channel->invokeMethod(std::move(method), std::move(argument));
        self->value_ = co_await std::move(answer);
    } catch (...) {
        self->error_ = std::current_exception();
    }
    self->done_ = true;
    emit self->finished();
}

}  // namespace tindaro
