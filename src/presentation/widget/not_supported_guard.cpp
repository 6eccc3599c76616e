/*
 * Allows one service-not-supported dialog at a time: show sets a shared flag, and a coroutine
 * clears it once the dialog's task completes.
 */
#include "presentation/widget/not_supported_guard.h"

#include "presentation/widget/dialog_utils.h"

namespace tindaro {

namespace {

QCoro::Task<bool> alreadyShowing() {
    co_return false;
}

QCoro::Task<bool> untilClosed(std::shared_ptr<bool> showing, QCoro::Task<std::any> dialog) {
    co_await std::move(dialog);
    *showing = false;
    co_return true;
}

}  // namespace

NotSupportedGuard::NotSupportedGuard() : showing_(std::make_shared<bool>(false)) {}

QCoro::Task<bool> NotSupportedGuard::show(Navigator& navigator) {
    if (*showing_) {
        // A task that is already done with false; no second dialog opens.
        return alreadyShowing();
    }
    *showing_ = true;
    return untilClosed(showing_, DialogUtils::showServiceNotSupportDialog(navigator, [] {}));
}

}  // namespace tindaro
