#pragma once

#include "core/error/error.h"
#include "core/logger.h"
#include "core/resources/data_state.h"

#include <QCoro/QCoroTask>
#include <exception>

namespace tindaro {

/// Shared by the repository implementations: turns whatever an operation throws into a
/// `DataFailed` after one "Error" log line, so nothing thrown ever reaches a caller.
class RepositoryMixin {
protected:
    /// Awaits `operation` (a task that is already running) and wraps its outcome. Our own
    /// errors are kept as they are; anything else thrown becomes a `PlainError` whose message
    /// is the thrown object's text.
    template <typename T>
    static QCoro::Task<DataState<T>> handleException(QCoro::Task<T> operation) {
        ErrorPtr failure;
        try {
            co_return DataSuccess<T>(co_await std::move(operation));
        } catch (const Error& error) {
            logger().error("Error", error);
            failure = error.clone();
        } catch (const std::exception& error) {
            logger().error("Error", error);
            failure = std::make_shared<PlainError>(error.what());
        } catch (...) {
            failure = std::make_shared<PlainError>("Unknown exception");
            logger().error("Error", *failure);
        }
        co_return DataFailed<T>(failure);
    }

    /// The same for an operation that gives nothing back.
    static QCoro::Task<DataState<NoData>> handleException(QCoro::Task<> operation) {
        co_return co_await handleException(completion(std::move(operation)));
    }

    /// A store write whose key the caller has no use for.
    static QCoro::Task<> written(QCoro::Task<std::int64_t> write) { co_await std::move(write); }

private:
    static QCoro::Task<NoData> completion(QCoro::Task<> operation) {
        co_await std::move(operation);
        co_return NoData{};
    }
};

}  // namespace tindaro
