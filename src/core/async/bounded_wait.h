#pragma once

#include <QCoro/QCoroTask>
#include <chrono>

namespace tindaro {

/// Waits for `task` until it finishes or `limit` has passed, whichever comes first; true when
/// it finished. A task still running at the limit runs on to its end unwatched.
QCoro::Task<bool> awaitAtMost(QCoro::Task<> task, std::chrono::milliseconds limit);

}  // namespace tindaro
