#pragma once

#include "presentation/widget/map/camera_position.h"
#include "presentation/widget/map/map_projection.h"
#include "presentation/widget/map/tile_loader.h"
#include "utils/map_util.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantAnimation>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// The module's map: raster tiles under a Web Mercator camera, with markers, polylines and
/// the user's position drawn on top, moved by drag, wheel, pinch and two-finger rotation or
/// by the camera calls. Every change of the camera, whatever moved it, is reported once per
/// turn of the event loop through `cameraMoving`.
///
/// Tiles come from the source `setTileSource` gives; until then the map is a plain surface. While a
/// tile loads, the nearest loaded tile above it is shown scaled; a tile that cannot be had stays a
/// plain surface and is asked for again later.
class MapView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Off while a screen moves the camera itself: every touch is swallowed.
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool myLocationEnabled READ myLocationEnabled WRITE setMyLocationEnabled NOTIFY
                   myLocationEnabledChanged)
    /// Whose map this is, to be shown in a corner.
    Q_PROPERTY(QString attribution READ attribution NOTIFY tileSourceChanged)

public:
    static constexpr double kMinZoom = 10;
    static constexpr int kDefaultMaxZoom = 20;
    /// Marker pictures are made at three times their size on screen, like the other images.
    static constexpr double kMarkerPixelRatio = 3;
    static constexpr std::chrono::milliseconds kDefaultAnimation{400};

    struct Polyline {
        QColor color;
        double width = 3;
        /// In world units (see `WebMercator`), converted once when the line is set.
        std::shared_ptr<const std::vector<QPointF>> points;
        /// How many of `points` are drawn, from the first.
        std::size_t count = 0;
    };

    explicit MapView(QQuickItem* parent = nullptr);
    ~MapView() override;

    /// Replaces the tile source: `options.urlTemplate` with {z}, {x} and {y}; an empty
    /// template draws no tiles.
    void setTileSource(TileLoader::Options options, int maxZoom = kDefaultMaxZoom,
                       QString attribution = {});
    TileLoader* tileLoader() const { return tiles_.get(); }
    QString attribution() const { return attribution_; }
    int maxZoom() const { return maxZoom_; }

    const CameraPosition& camera() const { return camera_; }
    MapProjection projection() const;
    /// Puts the camera at `camera` at once (zoom and tilt kept within what the map draws).
    void moveCamera(const CameraPosition& camera);
    /// Moves the camera smoothly; completes when the move has ended, was replaced by another
    /// move or a gesture, or the view went away.
    QCoro::Task<> animateCamera(CameraPosition camera,
                                std::chrono::milliseconds duration = kDefaultAnimation);

    bool interactive() const { return interactive_; }
    void setInteractive(bool interactive);
    bool myLocationEnabled() const { return myLocationEnabled_; }
    void setMyLocationEnabled(bool enabled);
    void setUserLocation(std::optional<MapPosition> position);

    void setMarkers(std::vector<MapMarker> markers);
    const std::vector<MapMarker>& markers() const { return markers_; }
    /// Adds or replaces the line `id`; `count` of the points are drawn (all when omitted).
    void setPolyline(const std::string& id, Polyline line);
    /// Converts positions to a line's points.
    static std::shared_ptr<const std::vector<QPointF>> worldPoints(
        const std::vector<MapPosition>& positions);
    void removePolyline(const std::string& id);
    void clearPolylines();
    const std::map<std::string, Polyline>& polylines() const { return polylines_; }

signals:
    void cameraMoving(const CameraPosition& camera);
    void interactiveChanged();
    void myLocationEnabledChanged();
    void tileSourceChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    void setCamera(const CameraPosition& camera);
    CameraPosition bounded(CameraPosition camera) const;
    void stopAnimation();
    void reportCamera();

    std::unique_ptr<TileLoader> tiles_;
    int maxZoom_ = kDefaultMaxZoom;
    QString attribution_;
    QTimer retryTimer_;

    CameraPosition camera_;
    bool reportPending_ = false;
    QPointer<QVariantAnimation> animation_;

    bool interactive_ = true;
    bool myLocationEnabled_ = false;
    std::optional<MapPosition> userLocation_;
    std::vector<MapMarker> markers_;
    std::map<std::string, Polyline> polylines_;

    // What the next frame draws, worked out on the GUI thread before it.
    std::vector<TileSlot> frameTiles_;
    int frameZoom_ = 0;

    // Gestures.
    std::optional<QPointF> dragFrom_;
    struct Pinch {
        CameraPosition camera;
        QPointF centre;
        double distance;
        double angle;
    };
    std::optional<Pinch> pinch_;
};

}  // namespace tindaro
