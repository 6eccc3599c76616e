#pragma once

#include "presentation/widget/map/camera_position.h"
#include "presentation/widget/map/tile_id.h"

#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <vector>

namespace tindaro {

/// Web Mercator: positions on a unit square world, x east from longitude −180, y south from
/// latitude 85.0511° (the latitude where the square ends).
class WebMercator {
public:
    WebMercator() = delete;

    static constexpr double kMaxLatitude = 85.05112877980659;
    static constexpr double kTileSize = 256;

    static QPointF toWorld(const MapPosition& position);
    static MapPosition fromWorld(const QPointF& world);
};

/// A tile of the grid placed on the screen: `tile` is what to fetch (its x wrapped into the
/// grid), `column` the unwrapped column that says where it lies.
struct TileSlot {
    TileId tile;
    int column = 0;

    bool operator==(const TileSlot&) const = default;
};

/// A camera seen through a viewport of `viewport` logical pixels: converts between map
/// positions and points of the view, and says which tiles cover it.
class MapProjection {
public:
    MapProjection(const CameraPosition& camera, const QSizeF& viewport);

    const CameraPosition& camera() const { return camera_; }
    const QSizeF& viewport() const { return viewport_; }
    /// Logical pixels per world unit.
    double scale() const { return scale_; }

    QPointF toScreen(const MapPosition& position) const;
    /// The same for a point already in world units; the fast path for long lines.
    QPointF worldToScreen(const QPointF& world) const { return worldToScreen_.map(world); }
    MapPosition fromScreen(const QPointF& point) const;
    QPointF screenToWorld(const QPointF& point) const { return screenToWorld_.map(point); }

    /// From world units to the view, for drawing what is laid out in world units.
    const QTransform& worldToScreenTransform() const { return worldToScreen_; }

    /// The camera after dragging the map by `delta` view pixels (the map follows the finger).
    CameraPosition panned(const QPointF& delta) const;
    /// The camera at `zoom` and `bearing` that keeps the position under `anchor` where it is.
    CameraPosition scaledAbout(const QPointF& anchor, double zoom, double bearing) const;

    /// The grid level drawn at the camera's zoom: the nearest whole level, at most `maxZoom`.
    int tileZoom(int maxZoom) const;
    /// The tiles of level `z` that cover the view (rotated or not), nearest to the centre
    /// first. Columns repeat around the world; rows end at its top and bottom.
    std::vector<TileSlot> visibleTiles(int z) const;

private:
    CameraPosition camera_;
    QSizeF viewport_;
    double scale_;
    QTransform worldToScreen_;
    QTransform screenToWorld_;
};

}  // namespace tindaro
