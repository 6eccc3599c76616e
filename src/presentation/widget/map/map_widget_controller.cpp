/*
 * Holds what a screen wants its map to show and emits changed after each marker or route edit, and
 * when the busy count reaches or leaves zero; MapWidget answers each changed by rereading markers,
 * idleness and route points.
 */
#include "presentation/widget/map/map_widget_controller.h"

#include "core/logger.h"

#include <algorithm>

namespace tindaro {

void MapWidgetController::addMarkers(std::vector<MapMarker> markers) {
    for (auto& marker : markers) {
        // Each new marker is checked against those kept so far, so a batch that repeats an id
        // keeps only its last marker with that id.
        const auto same = std::find_if(markers_.begin(), markers_.end(),
                                       [&marker](const MapMarker& m) { return m.id == marker.id; });
        if (same != markers_.end()) {
            *same = std::move(marker);
        } else {
            markers_.push_back(std::move(marker));
        }
    }
    emit changed();
}

void MapWidgetController::clearMarkers() {
    markers_.clear();
    emit changed();
}

void MapWidgetController::processing(bool busy) {
    // Extra false calls stop at zero, so the next true still turns the map busy.
    busyCount_ = busy ? busyCount_ + 1 : std::max(0, busyCount_ - 1);
    const bool idle = busyCount_ == 0;
    if (idle != idle_) {
        idle_ = idle;
        emit changed();
    }
}

void MapWidgetController::animatePolylines(const std::optional<std::string>& encoded) {
    routePoints_.reset();
    if (encoded && !encoded->empty()) {
        try {
            // A decode failure leaves routePoints_ empty, since it was reset before the attempt.
            routePoints_ = MapUtil::erichPointsByDistance(MapUtil::decodePolylines(*encoded));
        } catch (const std::exception& error) {
            logger().error("Decode polyline error", error);
        }
    }
    emit changed();
}

void MapWidgetController::clearPolylines() {
    routePoints_.reset();
    emit changed();
}

}  // namespace tindaro
