/*
 * Drives a map screen's MapView from its options and its MapWidgetController. The constructor
 * wires the reveal delay, the route timer and controller notifications; viewBuilt starts the delay
 * and the optional loading dialog; attach gives the view its tile source, first camera and the
 * controller's content. Camera reports go to onCameraMoving at once and to onCameraMoved through
 * the rest debouncer, only while the controller is idle. Each controller change reapplies markers
 * and interactivity and restarts the route animation, where a dark line grows one point per
 * routeFrame beside the full grey route; dispose, also run by the destructor, stops the timers.
 */
#include "presentation/widget/map/map_widget.h"

#include "presentation/navigation/navigator.h"
#include "presentation/widget/loading_dialog.h"
#include "presentation/widget/map/map_projection.h"

#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace tindaro {

MapWidget::MapWidget(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), rest_(options_.restDelay) {
    delayTimer_.setSingleShot(true);
    connect(&delayTimer_, &QTimer::timeout, this, [this] {
        mapReady_ = true;
        emit mapReadyChanged();
    });
    routeTimer_.setInterval(options_.routeFrame);
    connect(&routeTimer_, &QTimer::timeout, this, &MapWidget::advanceRoute);
    connect(&controller_, &MapWidgetController::changed, this, &MapWidget::onControllerChanged);
    // With no positive delay the map is ready at once and viewBuilt starts no delay timer.
    mapReady_ = options_.delayMapMillis <= 0;
}

MapWidget::~MapWidget() {
    dispose();
}

void MapWidget::dispose() {
    disposed_ = true;
    rest_.cancel();
    delayTimer_.stop();
    routeTimer_.stop();
    if (view_) {
        // Drops the cameraMoving connection so a view that outlives this object sends it no more
        // reports.
        disconnect(view_, nullptr, this, nullptr);
    }
}

CameraPosition MapWidget::initialCamera() const {
    CameraPosition camera;
    if (options_.initialPosition) {
        camera.target = *options_.initialPosition;
    }
    camera.zoom = options_.zoom;
    return camera;
}

void MapWidget::viewBuilt() {
    // Only the first call counts; a later one would restart the delay and show the dialog again.
    if (built_ || disposed_) {
        return;
    }
    built_ = true;
    if (!mapReady_) {
        delayTimer_.start(options_.delayMapMillis);
    }
    if (options_.navigator != nullptr && options_.startLoading.count() > 0) {
        QPointer<Navigator> navigator = options_.navigator;
        // The dialog waits for the next event-loop turn; the navigator is held weakly so one gone
        // by then, or a disposed widget, shows nothing.
        QTimer::singleShot(0, this, [this, navigator] {
            if (!navigator || disposed_) {
                return;
            }
            LoadingDialog::show(*navigator);
            QTimer::singleShot(options_.startLoading, this, [] { LoadingDialog::hide(); });
        });
    }
}

void MapWidget::attach(MapView* view) {
    // Attaching the same view again is ignored, so its camera is not reset and cameraMoving is not
    // connected twice.
    if (view == nullptr || view_ == view || disposed_) {
        return;
    }
    view_ = view;
    useTileSource(*view);
    view->moveCamera(initialCamera());
    view->setMyLocationEnabled(options_.myLocationEnabled);
    connect(view, &MapView::cameraMoving, this, &MapWidget::onCamera);
    // Pushes the controller's current markers, interactivity and route to the new view, since
    // changes made before attach reached no view.
    onControllerChanged();
    if (options_.onMapCreated) {
        options_.onMapCreated(view, &controller_);
    }
}

void MapWidget::useTileSource(MapView& view) const {
    const auto& source = options_.tiles;
    // An empty template leaves the view without a tile source, so it stays a plain surface.
    if (source.urlTemplate.empty()) {
        return;
    }
    TileLoader::Options tiles;
    tiles.urlTemplate = QString::fromStdString(source.urlTemplate);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without a writable cache location the loader gets no cache directory.
    if (!cache.isEmpty()) {
        tiles.cacheDirectory = cache + QStringLiteral("/map-tiles");
    }
    view.setTileSource(std::move(tiles), source.maxZoom,
                       QString::fromStdString(source.attribution));
}

void MapWidget::onCamera(const CameraPosition& camera) {
    // While the screen holds a busy mark no report is made, and a pending rest report is dropped.
    if (!idle_) {
        rest_.cancel();
        return;
    }
    if (options_.onCameraMoving) {
        options_.onCameraMoving(camera);
    }
    // The callback checks idle_ again because the map may have turned busy while the rest delay
    // ran.
    rest_.run([this, camera] {
        if (idle_ && options_.onCameraMoved) {
            options_.onCameraMoved(camera);
        }
    });
}

void MapWidget::onControllerChanged() {
    // Only a change of idleness emits idleChanged; turning busy also drops a pending rest report.
    if (idle_ != controller_.idle()) {
        idle_ = controller_.idle();
        if (!idle_) {
            rest_.cancel();
        }
        emit idleChanged();
    }
    if (view_) {
        view_->setMarkers(controller_.markers());
        view_->setInteractive(idle_);
    }
    // Runs on every controller change, markers and busy mark included, so the route animation
    // starts over each time.
    restartRoute();
}

void MapWidget::restartRoute() {
    routeTimer_.stop();
    routeCounter_ = 0;
    const auto& points = controller_.routePoints();
    // No route, or an empty one, clears every polyline on the view, not only the two route lines.
    if (!points || points->empty()) {
        route_.reset();
        if (view_) {
            view_->clearPolylines();
        }
        return;
    }
    route_ = MapView::worldPoints(*points);
    drawRoute();
    if (!disposed_) {
        routeTimer_.start();
    }
}

void MapWidget::advanceRoute() {
    if (!route_ || route_->empty()) {
        return;
    }
    // Wraps to 0 after the last point: with 4 points the counter runs 1, 2, 3, 0, 1, so the dark
    // line grows to three points, empties and starts again.
    routeCounter_ = (routeCounter_ + 1) % route_->size();
    drawRoute();
}

void MapWidget::drawRoute() {
    if (!view_ || !route_) {
        return;
    }
    // Both lines share the same points; the grey one shows all of them, the dark one only the
    // first routeCounter_.
    view_->setPolyline(kBackgroundLineId, MapView::Polyline{QColor::fromRgba(kBackgroundLineColor),
                                                            kLineWidth, route_, route_->size()});
    view_->setPolyline(kRouteLineId, MapView::Polyline{QColor::fromRgba(kRouteLineColor),
                                                       kLineWidth, route_, routeCounter_});
}

std::pair<MapPosition, MapPosition> MapWidget::markersBounds(
    const std::vector<MapMarker>& markers) {
    // Starts inverted so the first marker sets all four edges; with no markers the swap below
    // gives the whole latitude range.
    double north = -90;
    double south = 90;
    double east = -180;
    double west = 180;
    for (const auto& marker : markers) {
        north = std::max(north, marker.position.latitude());
        south = std::min(south, marker.position.latitude());
        east = std::max(east, marker.position.longitude());
        west = std::min(west, marker.position.longitude());
    }
    if (north < south) {
        std::swap(north, south);
    }
    // Adds the frame's own height above and a fifth below: pins between latitudes 10 and 12 give
    // height 2, north 14 and south 11.6.
    const double height = north - south;
    return {MapPosition(std::clamp(north + height, -90.0, 90.0), east),
            MapPosition(std::clamp(south - height / 5, -90.0, 90.0), west)};
}

CameraPosition MapWidget::framing(const std::vector<MapMarker>& markers, QSizeF viewSize,
                                  double maxZoom) {
    const auto [northEast, southWest] = markersBounds(markers);
    const QPointF ne = WebMercator::toWorld(northEast);
    const QPointF sw = WebMercator::toWorld(southWest);
    // World coordinates span [0, 1]; at zoom z the world is 256 * 2^z pixels wide.
    const double spanX = std::max(std::abs(ne.x() - sw.x()), 1e-12) * WebMercator::kTileSize;
    const double spanY = std::max(std::abs(ne.y() - sw.y()), 1e-12) * WebMercator::kTileSize;
    // Zoom at which the span fills the view less the margin: a 400-pixel-wide view and spanX
    // 0.0336 give log2(336 / 0.0336), about 13.3.
    const double fitX = std::log2(std::max(viewSize.width() - kFramingMargin, 1.0) / spanX);
    const double fitY = std::log2(std::max(viewSize.height() - kFramingMargin, 1.0) / spanY);
    CameraPosition camera;
    camera.target = WebMercator::fromWorld((ne + sw) / 2);
    // The smaller fit keeps both axes in view; the upper bound is raised to kMinZoom so std::clamp
    // never gets a maximum below its minimum.
    camera.zoom = std::clamp(std::min(fitX, fitY), MapView::kMinZoom,
                             std::max(maxZoom, static_cast<double>(MapView::kMinZoom)));
    return camera;
}

QCoro::Task<> MapWidget::fitCamera(const std::vector<MapMarker>& markers) {
    if (!view_ || markers.empty()) {
        // Returns a task that is already finished, so callers can co_await it either way.
        return []() -> QCoro::Task<> { co_return; }();
    }
    const auto camera = framing(markers, view_->size(), view_->maxZoom());
    return view_->animateCamera(camera);
}

}  // namespace tindaro
