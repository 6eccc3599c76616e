/*
 * Presents one driver record as a read-only QML object inside a bottom sheet, with two callbacks
 * for the sheet's buttons. show builds the route, marks it closable only from within, pushes it
 * and returns it. The getters turn the record's optional fields into display text. The tap
 * handlers forward to whichever callbacks were given.
 */
#include "presentation/view/screen_input_code/driver_confirm_sheet.h"

#include "core/async/start_detached.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/route.h"

namespace tindaro {

DriverConfirmSheet::DriverConfirmSheet(DriverInfoBookNow driver, Actions actions)
    : driver_(std::move(driver)), actions_(std::move(actions)) {}

std::shared_ptr<Route> DriverConfirmSheet::show(Navigator& context, DriverInfoBookNow driver,
                                                Actions actions) {
    // The factory owns the moved driver and actions and copies them into each sheet object it
    // builds.
    auto route =
        std::make_shared<Route>(RouteSettings{"driver-confirm"}, Route::Kind::BottomSheet,
                                Route::viewFile("DriverConfirmSheetView.qml"),
                                [driver = std::move(driver), actions = std::move(actions)](
                                    Navigator&, Route&) -> std::unique_ptr<QObject> {
                                    return std::make_unique<DriverConfirmSheet>(driver, actions);
                                });
    route->setBarrierDismissible(false);
    route->setBackDismissible(false);
    // The push is started and not awaited, so show returns the route while the sheet is still
    // opening.
    startDetached(context.push(route));
    return route;
}

QString DriverConfirmSheet::avatarUrl() const {
    // A present but empty avatar string falls back to the default picture, the same as a missing
    // one.
    if (driver_.driverAvatar && !driver_.driverAvatar->empty()) {
        return QString::fromStdString(*driver_.driverAvatar);
    }
    return QString::fromLatin1(kDefaultAvatar);
}

QString DriverConfirmSheet::name() const {
    // A missing name or plate gives an empty string, never a placeholder.
    return QString::fromStdString(driver_.driverName.value_or(std::string()));
}

QString DriverConfirmSheet::plateNumber() const {
    return QString::fromStdString(driver_.driverPlateNumber.value_or(std::string()));
}

QString DriverConfirmSheet::rating() const {
    if (!driver_.driverRating) {
        return QStringLiteral("–");
    }
    // One decimal place, so 4.83 shows as "4.8".
    return QString::number(*driver_.driverRating, 'f', 1);
}

void DriverConfirmSheet::onConfirmTap() {
    // Either callback may be empty, and a tap then does nothing.
    if (actions_.onConfirm) {
        actions_.onConfirm();
    }
}

void DriverConfirmSheet::onDismissTap() {
    if (actions_.onDismiss) {
        actions_.onDismiss();
    }
}

}  // namespace tindaro
