#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <any>
#include <functional>
#include <optional>

namespace tindaro {

class Navigator;

/// How the message dialog looks and closes, beside its message and primary button.
struct PrimaryDialogOptions {
    /// Whether a tap outside the dialog or the back gesture closes it.
    bool dismissible = true;
    /// Image resource shown above everything, at most 240 high.
    std::optional<QString> headerImage{};
    /// Adds the secondary button on the left.
    std::optional<QString> negativeTitle{};
    std::function<void()> onNegativeTap{};
    std::optional<QString> title{};
};

/// The modal message dialog and the two canned dialogs built on it. Each returns a task
/// that completes when the dialog is closed.
class DialogUtils {
public:
    static QCoro::Task<std::any> showPrimaryDialog(const QString& message, Navigator& context,
                                                   std::function<void()> onPositiveTap,
                                                   const QString& positiveTitle,
                                                   PrimaryDialogOptions options = {});

    /// No service at the pickup: one "change_location" button; a tap outside does nothing.
    static QCoro::Task<std::any> showServiceNotSupportDialog(
        Navigator& context, std::function<void()> onChangeLocation);

    /// A ride is already in progress: one "got_it" button, and nothing else closes it.
    static QCoro::Task<std::any> showOnGoingOrderDialog(Navigator& context,
                                                        std::function<void()> onGotIt);
};

}  // namespace tindaro
