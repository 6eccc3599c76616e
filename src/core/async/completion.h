#pragma once

#include <QCoreApplication>
#include <coroutine>
#include <memory>

namespace tindaro {

/// A one-time event that coroutines can wait for: `co_await *completion` resumes once
/// `complete()` has been called (at once when it was already). Waiters resume from the event
/// loop, never from inside `complete()`, so whoever completes it finishes first.
class Completion : public std::enable_shared_from_this<Completion> {
public:
    void complete() {
        if (done_) {
            return;
        }
        done_ = true;
        if (waiter_) {
            const auto waiter = std::exchange(waiter_, {});
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        }
    }

    bool isDone() const { return done_; }

    auto operator co_await() {
        struct Awaiter {
            std::shared_ptr<Completion> completion;
            bool await_ready() const { return completion->done_; }
            void await_suspend(std::coroutine_handle<> waiter) { completion->waiter_ = waiter; }
            void await_resume() const {}
        };
        return Awaiter{shared_from_this()};
    }

private:
    bool done_ = false;
    std::coroutine_handle<> waiter_;
};

}  // namespace tindaro
