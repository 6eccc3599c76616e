#pragma once

#include "config/env/deployment_settings.h"
#include "core/debouncer.h"
#include "presentation/widget/map/camera_position.h"
#include "presentation/widget/map/map_view.h"
#include "presentation/widget/map/map_widget_controller.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tindaro {

class Navigator;

/// The C++ half of a map screen's layout (MapWidget.qml draws the other): creates the map when
/// due, turns its camera reports into a report per move and one when the camera has rested,
/// both only while the map is idle, and draws what the screen puts in its `MapWidgetController`
/// (markers, busy mark, route line animated point by point).
class MapWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    /// The map may be created (after `delayMapMillis`); until then a plain surface is shown.
    Q_PROPERTY(bool mapReady READ mapReady NOTIFY mapReadyChanged)
    Q_PROPERTY(bool idle READ idle NOTIFY idleChanged)
    /// Whose map it is, shown in a corner of the map.
    Q_PROPERTY(QString attribution READ attribution CONSTANT)

public:
    static constexpr const char* kBackgroundLineId = "Polyline_bg";
    static constexpr const char* kRouteLineId = "Polyline_route";
    static constexpr QRgb kBackgroundLineColor = 0xFFA2A9B0;
    static constexpr QRgb kRouteLineColor = 0xFF142246;
    static constexpr double kLineWidth = 3;
    /// Pixels kept free around a framed route, both sides together.
    static constexpr double kFramingMargin = 64;

    struct Options {
        /// Where the map's tiles come from; an empty template draws no tiles.
        MapTileSource tiles{};
        std::optional<MapPosition> initialPosition{};
        int delayMapMillis = 0;
        double zoom = CameraPosition::kDefaultZoom;
        std::function<void(MapView*, MapWidgetController*)> onMapCreated{};
        std::function<void(const CameraPosition&)> onCameraMoving{};
        std::function<void(const CameraPosition&)> onCameraMoved{};
        bool myLocationEnabled = false;
        /// Shows the loading dialog for `startLoading` after the first frame; none in tests
        /// that do not need it.
        Navigator* navigator = nullptr;
        std::chrono::milliseconds startLoading{1000};
        /// How long the camera must rest before `onCameraMoved`.
        std::chrono::milliseconds restDelay{500};
        /// One step of the route animation; a displayed frame.
        std::chrono::milliseconds routeFrame{16};
    };

    explicit MapWidget(Options options, QObject* parent = nullptr);
    ~MapWidget() override;

    bool mapReady() const { return mapReady_; }
    bool idle() const { return idle_; }
    QString attribution() const { return QString::fromStdString(options_.tiles.attribution); }
    MapWidgetController& controller() { return controller_; }
    MapView* view() const { return view_; }
    CameraPosition initialCamera() const;

    /// Where the map looks first, for a screen that learns it after building its widget;
    /// only a map not yet created takes it.
    void setInitialPosition(std::optional<MapPosition> position) {
        options_.initialPosition = std::move(position);
    }
    /// The layout is on screen: starts the delay before the map and the start-up dialog.
    Q_INVOKABLE void viewBuilt();
    /// The map item exists: it gets the first camera and the controller's content, and the
    /// screen gets both controllers.
    Q_INVOKABLE void attach(tindaro::MapView* view);

    /// The frame that shows every pin of a route: a route's height of room above the pins and
    /// a fifth of it below. Gives {north-east, south-west}.
    static std::pair<MapPosition, MapPosition> markersBounds(const std::vector<MapMarker>& markers);
    /// The camera that shows the frame of `markers` whole in a view of `viewSize` pixels,
    /// with a margin at the sides: centred on the frame, at the largest zoom that fits it,
    /// kept between the map's least zoom and `maxZoom`.
    static CameraPosition framing(const std::vector<MapMarker>& markers, QSizeF viewSize,
                                  double maxZoom);
    /// Animates the camera to the framing of `markers`; ends at once without a map or pins.
    QCoro::Task<> fitCamera(const std::vector<MapMarker>& markers);

    /// Advances the route animation by one frame (the animation's timer calls it).
    void advanceRoute();
    bool isRouteAnimating() const { return routeTimer_.isActive(); }

    /// Stops the timers and the route animation; the screen calls it as it closes.
    void dispose();

signals:
    void mapReadyChanged();
    void idleChanged();

private:
    void onCamera(const CameraPosition& camera);
    void useTileSource(MapView& view) const;
    void onControllerChanged();
    void restartRoute();
    void drawRoute();

    Options options_;
    MapWidgetController controller_;
    QPointer<MapView> view_;
    Debouncer rest_;
    QTimer delayTimer_;
    QTimer routeTimer_;
    std::shared_ptr<const std::vector<QPointF>> route_;
    std::size_t routeCounter_ = 0;
    bool mapReady_ = false;
    bool idle_ = true;
    bool built_ = false;
    bool disposed_ = false;
};

}  // namespace tindaro
