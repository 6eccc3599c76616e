#include "presentation/widget/loading_dialog.h"

#include "core/async/start_detached.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/route.h"

#include <QPointer>

namespace tindaro {

namespace {

struct Instance {
    QPointer<Navigator> navigator;
    std::weak_ptr<Route> route;
};

Instance& instance() {
    static Instance current;
    return current;
}

}  // namespace

bool LoadingDialog::isShowing() {
    const auto route = instance().route.lock();
    return route && route->isActive();
}

void LoadingDialog::show(Navigator& context) {
    if (isShowing()) {
        return;
    }
    auto route = std::make_shared<Route>(RouteSettings{"loading"}, Route::Kind::Popup,
                                         Route::viewFile("LoadingDialog.qml"), Route::Builder{});
    route->setBarrierDismissible(false);
    route->setBackDismissible(false);
    instance() = {&context, route};
    startDetached(context.push(std::move(route)));
}

void LoadingDialog::hide() {
    auto& current = instance();
    const auto route = current.route.lock();
    if (route && route->isActive() && current.navigator) {
        // This very overlay, not whatever route happens to be on top.
        current.navigator->removeRoute(route.get());
    }
    current = {};
}

}  // namespace tindaro
