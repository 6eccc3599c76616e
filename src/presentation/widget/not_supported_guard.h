#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace tindaro {

class Navigator;

/// The service-not-supported dialog of a screen, shown once at a time: a holder may say "not
/// supported" again while the dialog is still up, and the rider gets one dialog, not two.
class NotSupportedGuard {
public:
    NotSupportedGuard();

    /// Shows the dialog unless this guard's dialog is showing. Ends when the dialog closes,
    /// with true; at once with false when it was showing already.
    QCoro::Task<bool> show(Navigator& navigator);
    bool isShowing() const { return *showing_; }

private:
    // Shared with the dialog's wait, which may outlive the screen that holds the guard.
    std::shared_ptr<bool> showing_;
};

}  // namespace tindaro
