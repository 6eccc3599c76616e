#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace tindaro {

/// The read-only list of a route's stops: one row per stop with its marker and its name
/// (with the chosen entrance). The QML view draws `rows()`; taps report the row index.
class RouteStopsWidget {
public:
    /// The marker image of row `index` in a route of `count` stops.
    static QString marker(std::size_t index, std::size_t count);
    /// One entry per stop: "title" and "marker".
    static QVariantList rows(const std::vector<RouteStop>& routeStops);
};

}  // namespace tindaro
