#pragma once

#include "utils/map_util.h"

#include <QObject>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// What a screen tells its map: the markers, the route line to animate, and a busy mark that
/// freezes the map while the screen moves the camera itself. Busy marks nest: each
/// `processing(true)` needs its `processing(false)` before the map is idle again.
class MapWidgetController : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// One marker per id: a marker with the id of one already there replaces it.
    const std::vector<MapMarker>& markers() const { return markers_; }
    bool idle() const { return idle_; }
    int busyCount() const { return busyCount_; }
    const std::optional<std::vector<MapPosition>>& routePoints() const { return routePoints_; }

    void addMarkers(std::vector<MapMarker> markers);
    void clearMarkers();
    /// True adds a busy mark, false takes one away (never below none). Notifies only when
    /// the map turns busy or idle.
    void processing(bool busy);
    /// Decodes an encoded route and densifies it into `routePoints`; a text that cannot be
    /// decoded gives no route and is logged, none or an empty text gives no route.
    void animatePolylines(const std::optional<std::string>& encoded);
    void clearPolylines();

signals:
    void changed();

private:
    std::vector<MapMarker> markers_;
    bool idle_ = true;
    std::optional<std::vector<MapPosition>> routePoints_;
    int busyCount_ = 0;
};

}  // namespace tindaro
