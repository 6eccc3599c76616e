#include "core/async/start_detached.h"

#include "core/logger.h"

namespace tindaro {

namespace {

QCoro::Task<> guarded(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        logger().error("Error", error);
    } catch (...) {
        logger().error("Error", "Unknown exception");
    }
}

}  // namespace

void startDetached(QCoro::Task<> task) {
    guarded(std::move(task));
}

}  // namespace tindaro
