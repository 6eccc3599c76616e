#pragma once

#include "platform_channel/method_channel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace tindaro {

/// One call to the host, raced against a time-out: a host that never answers must not leave
/// the module waiting for good. A call that times out fails with `PlainError`, as a host
/// error does; its answer, should it still come, is dropped.
class HostCall : public QObject {
    Q_OBJECT

public:
    static QCoro::Task<ChannelValue> run(std::shared_ptr<MethodChannel> channel, std::string method,
                                         ChannelValue argument, std::chrono::milliseconds timeout);

signals:
    void finished();

private:
    static QCoro::Task<> forward(std::shared_ptr<MethodChannel> channel, std::string method,
                                 ChannelValue argument, std::shared_ptr<HostCall> self);

    std::optional<ChannelValue> value_;
    std::exception_ptr error_;
    bool done_ = false;
};

}  // namespace tindaro
