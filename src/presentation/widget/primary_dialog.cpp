#include "presentation/widget/primary_dialog.h"

#include "presentation/navigation/navigator.h"

namespace tindaro {

PrimaryDialog::PrimaryDialog(Navigator& navigator, Route& route, Content content)
    : navigator_(&navigator),
      route_(&route),
      message_(std::move(content.message)),
      title_(std::move(content.title)),
      headerImage_(std::move(content.headerImage)),
      positiveTitle_(std::move(content.positiveTitle)),
      negativeTitle_(std::move(content.negativeTitle)),
      onPositive_(std::move(content.onPositiveTap)),
      onNegative_(std::move(content.onNegativeTap)) {}

void PrimaryDialog::onPositiveTap() {
    closeThen(onPositive_);
}

void PrimaryDialog::onNegativeTap() {
    closeThen(onNegative_);
}

void PrimaryDialog::closeThen(const std::function<void()>& action) {
    if (!route_ || !route_->isActive() || !navigator_) {
        return;  // a second tap while the dialog is going away
    }
    navigator_->removeRoute(route_);
    // The dialog is gone from the stack, but this object lives until the event loop runs.
    if (action) {
        action();
    }
}

}  // namespace tindaro
