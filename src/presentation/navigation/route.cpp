/*
 * Holds one stack entry's view, controller, scope and result. The navigator calls `install`, then
 * `start`, then `dispose`, and that last call emits `completed` from the event loop.
 */
#include "presentation/navigation/route.h"

#include <QTimer>

namespace tindaro {

QUrl Route::viewFile(const char* qmlFile) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Tindaro/") + QLatin1String(qmlFile));
}

// `scope_` is declared after `settings_`, so the opener scope it is built from is already set.
Route::Route(RouteSettings settings, Kind kind, QUrl view, Builder builder)
    : settings_(std::move(settings)),
      kind_(kind),
      view_(std::move(view)),
      builder_(std::move(builder)),
      scope_(std::make_shared<RouteScope>(settings_.openerScope)) {}

Route::~Route() {
    // Harmless after `dispose`, because closing a scope twice does nothing.
    scope_->close();
    if (controller_) {
        controller_->deleteLater();
    }
}

QString Route::viewProperty() const {
    return kind_ == Kind::Page ? QStringLiteral("screen") : QStringLiteral("dialog");
}

void Route::install(Navigator& navigator, std::function<void()> dismiss) {
    dismiss_ = std::move(dismiss);
    active_ = true;
    if (builder_) {
        controller_ = builder_(navigator, *this).release();
    }
}

void Route::start() {
    if (driven_ && controller_) {
        driven_->initState();
    }
}

void Route::dispose(std::any result) {
    if (driven_ && controller_) {
        driven_->dispose();
    }
    // Cleared so that `initState` and `dispose` run at most once each.
    driven_ = nullptr;
    active_ = false;
    finished_ = true;
    result_ = std::move(result);
    scope_->close();
    // The controller may be the very object whose tap removed the route: let it return first.
    if (controller_) {
        controller_->deleteLater();
    }
    QTimer::singleShot(0, this, &Route::completed);
}

void Route::onBarrierTap() {
    if (active_ && barrierDismissible_ && dismiss_) {
        dismiss_();
    }
}

}  // namespace tindaro
