/*
 * Turns a route's stops into QML rows of name and marker image, the marker chosen by the stop's
 * position and the number of stops.
 */
#include "presentation/widget/route_stops_widget.h"

#include <QVariantMap>

namespace tindaro {

QString RouteStopsWidget::marker(std::size_t index, std::size_t count) {
    switch (index) {
        case 0:
            return QStringLiteral("image://tindaro/ic_pickup.png");
        case 1:
            // With two stops the second is the final drop-off; with three, rows 1 and 2 get the
            // numbered markers, and any row from 3 on gets the plain drop-off one.
            return count == 2 ? QStringLiteral("image://tindaro/ic_drop_off.png")
                              : QStringLiteral("image://tindaro/ic_one_drop_off.png");
        case 2:
            return QStringLiteral("image://tindaro/ic_two_drop_off.png");
        default:
            return QStringLiteral("image://tindaro/ic_drop_off.png");
    }
}

QVariantList RouteStopsWidget::rows(const std::vector<RouteStop>& routeStops) {
    QVariantList rows;
    for (std::size_t i = 0; i < routeStops.size(); ++i) {
        rows.append(QVariantMap{
            {QStringLiteral("title"), QString::fromStdString(routeStops[i].nameWithEntrance())},
            {QStringLiteral("marker"), marker(i, routeStops.size())},
        });
    }
    return rows;
}

}  // namespace tindaro
