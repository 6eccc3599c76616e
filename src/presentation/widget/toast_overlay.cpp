/*
 * Shows queued toasts one at a time with one single-shot timer in two phases: showing_ true for
 * fade-in plus display, then false for the fade-out, after which the next toast starts.
 */
#include "presentation/widget/toast_overlay.h"

#include "presentation/navigation/navigator.h"

namespace tindaro {

ToastOverlay::ToastOverlay(QObject* parent, int displayMs, int fadeMs)
    : QObject(parent), displayMs_(displayMs), fadeMs_(fadeMs) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The same timer ends both phases; showing_ tells which one just ran.
        if (showing_) {
            startFadeOut();
        } else {
            finishCurrent();
        }
    });
}

ToastOverlay& ToastOverlay::of(Navigator& context) {
    if (auto* overlay = context.findChild<ToastOverlay*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *overlay;
    }
    // Parented to the navigator, so the next lookup finds it and it goes with the navigator.
    return *new ToastOverlay(&context);
}

void ToastOverlay::show(Toast toast) {
    queue_.push_back(std::move(toast));
    if (!active_) {
        showNext();
    }
}

ToastOverlay::Gravity ToastOverlay::position() const {
    // Only bottom toasts move; top and centre ones stay put while the keyboard is up.
    if (current_.gravity == Gravity::Bottom && keyboardVisible_) {
        return Gravity::Center;
    }
    return current_.gravity;
}

void ToastOverlay::setKeyboardVisible(bool visible) {
    if (keyboardVisible_ != visible) {
        keyboardVisible_ = visible;
        emit changed();
    }
}

void ToastOverlay::showNext() {
    if (queue_.empty()) {
        return;
    }
    current_ = std::move(queue_.front());
    queue_.pop_front();
    active_ = true;
    showing_ = true;
    emit changed();
    // Fully faded in after fadeMs, then on screen for displayMs.
    timer_.start(fadeMs_ + displayMs_);
}

void ToastOverlay::startFadeOut() {
    showing_ = false;
    emit changed();
    // With the defaults a toast is up 350 + 2000 ms, then fades for 350 ms more.
    timer_.start(fadeMs_);
}

void ToastOverlay::finishCurrent() {
    active_ = false;
    current_ = {};
    emit changed();
    showNext();
}

}  // namespace tindaro
