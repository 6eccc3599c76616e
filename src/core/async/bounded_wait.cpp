#include "core/async/bounded_wait.h"

#include "core/async/completion.h"
#include "core/async/start_detached.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

namespace tindaro {

namespace {

QCoro::Task<> runThenComplete(QCoro::Task<> task, std::shared_ptr<Completion> completion,
                              std::shared_ptr<bool> finished) {
    co_await std::move(task);
    *finished = true;
    completion->complete();
}

}  // namespace

QCoro::Task<bool> awaitAtMost(QCoro::Task<> task, std::chrono::milliseconds limit) {
    auto completion = std::make_shared<Completion>();
    auto finished = std::make_shared<bool>(false);
    startDetached(runThenComplete(std::move(task), completion, finished));
    if (!*finished) {
        QTimer::singleShot(limit, QCoreApplication::instance(),
                           [completion] { completion->complete(); });
    }
    co_await *completion;
    co_return *finished;
}

}  // namespace tindaro
