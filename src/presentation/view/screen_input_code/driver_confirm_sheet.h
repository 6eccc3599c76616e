#pragma once

#include "domain/entities/driver_info_book_now/driver_info_book_now.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <any>
#include <functional>
#include <memory>

namespace tindaro {

class Navigator;
class Route;

/// The sheet that shows the driver a code belongs to and asks the rider to confirm. Neither
/// a tap beside it nor the back gesture closes it: only its buttons do.
class DriverConfirmSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(QString avatarUrl READ avatarUrl CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString plateNumber READ plateNumber CONSTANT)
    /// One decimal ("4.8"), or "–" when the platform sent no rating.
    Q_PROPERTY(QString rating READ rating CONSTANT)

public:
    /// The picture shown for a driver without one.
    static constexpr const char* kDefaultAvatar =
        "https://static.zorvane.vn/tindaro/drivers/default_avatar.png";

    struct Actions {
        std::function<void()> onConfirm;
        std::function<void()> onDismiss;
    };

    DriverConfirmSheet(DriverInfoBookNow driver, Actions actions);

    /// Pushes the sheet over `context`'s top route; the route is returned so its opener can
    /// take it off again.
    static std::shared_ptr<Route> show(Navigator& context, DriverInfoBookNow driver,
                                       Actions actions);

    QString avatarUrl() const;
    QString name() const;
    QString plateNumber() const;
    QString rating() const;

    Q_INVOKABLE void onConfirmTap();
    /// "not_my_driver" and the close button.
    Q_INVOKABLE void onDismissTap();

private:
    DriverInfoBookNow driver_;
    Actions actions_;
};

}  // namespace tindaro
