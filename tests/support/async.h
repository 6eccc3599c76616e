#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <any>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace tindaro::test {

namespace detail {

template <typename T>
struct AwaitState {
    QEventLoop loop;
    bool done = false;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<> complete(QCoro::Task<T> task, AwaitState<T>* state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            state->result = co_await std::move(task);
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    state->loop.quit();
}

}  // namespace detail

/// Runs the event loop until `task` completes, then returns its result or rethrows what it
/// threw. A task still running after `limit` throws instead of hanging the suite.
template <typename T>
T await(QCoro::Task<T>&& task, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    detail::AwaitState<T> state;
    detail::complete(std::move(task), &state);
    if (!state.done) {
        QTimer::singleShot(limit, &state.loop, [&state] { state.loop.quit(); });
        state.loop.exec();
    }
    if (!state.done) {
        throw std::runtime_error("task still running after the time limit");
    }
    if (state.error) {
        std::rethrow_exception(state.error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*state.result);
    }
}

/// Lets queued events and zero-time timers run.
inline void processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

/// Runs the event loop for `duration`.
inline void spin(std::chrono::milliseconds duration) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < duration.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
}

/// Runs the event loop until `done()` or `limit` passes; returns `done()`.
inline bool spinUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return done();
}

/// Keeps what a route closed with, for a test that lets the route run on its own.
inline QCoro::Task<> keepResult(QCoro::Task<std::any> opened, std::optional<std::any>* result) {
    *result = co_await std::move(opened);
}

}  // namespace tindaro::test
