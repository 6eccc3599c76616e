#include "presentation/widget/map/map_projection.h"

#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tindaro {

namespace {

/// Whether two convex quadrilaterals overlap (separating axes: each edge normal of both).
bool overlaps(const std::array<QPointF, 4>& a, const std::array<QPointF, 4>& b) {
    const auto separated = [](const std::array<QPointF, 4>& edges, const std::array<QPointF, 4>& p,
                              const std::array<QPointF, 4>& q) {
        for (std::size_t i = 0; i < 4; ++i) {
            const QPointF edge = edges[(i + 1) % 4] - edges[i];
            const QPointF axis(-edge.y(), edge.x());
            const auto range = [&axis](const std::array<QPointF, 4>& points) {
                double low = INFINITY;
                double high = -INFINITY;
                for (const auto& point : points) {
                    const double d = QPointF::dotProduct(point, axis);
                    low = std::min(low, d);
                    high = std::max(high, d);
                }
                return std::pair{low, high};
            };
            const auto [pLow, pHigh] = range(p);
            const auto [qLow, qHigh] = range(q);
            // Touching edges do not count: a tile that only meets the view's border is not
            // part of it.
            if (pHigh <= qLow + 1e-12 || qHigh <= pLow + 1e-12) {
                return true;
            }
        }
        return false;
    };
    return !separated(a, a, b) && !separated(b, a, b);
}

}  // namespace

QPointF WebMercator::toWorld(const MapPosition& position) {
    const double latitude = std::clamp(position.latitude(), -kMaxLatitude, kMaxLatitude);
    const double phi = latitude * std::numbers::pi / 180;
    const double x = (position.longitude() + 180) / 360;
    const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
    return {x, y};
}

MapPosition WebMercator::fromWorld(const QPointF& world) {
    const double longitude = world.x() * 360 - 180;
    const double latitude =
        std::atan(std::sinh(std::numbers::pi * (1 - 2 * world.y()))) * 180 / std::numbers::pi;
    return {latitude, longitude};
}

MapProjection::MapProjection(const CameraPosition& camera, const QSizeF& viewport)
    : camera_(camera),
      viewport_(viewport),
      scale_(WebMercator::kTileSize * std::exp2(camera.zoom)) {
    const QPointF target = WebMercator::toWorld(camera.target);
    worldToScreen_ = QTransform()
                         .translate(viewport.width() / 2, viewport.height() / 2)
                         .rotate(-camera.bearing)
                         .scale(scale_, scale_)
                         .translate(-target.x(), -target.y());
    screenToWorld_ = worldToScreen_.inverted();
}

QPointF MapProjection::toScreen(const MapPosition& position) const {
    return worldToScreen(WebMercator::toWorld(position));
}

MapPosition MapProjection::fromScreen(const QPointF& point) const {
    return WebMercator::fromWorld(screenToWorld(point));
}

CameraPosition MapProjection::panned(const QPointF& delta) const {
    const QPointF centre(viewport_.width() / 2, viewport_.height() / 2);
    QPointF world = screenToWorld(centre - delta);
    world.setY(std::clamp(world.y(), 0.0, 1.0));
    CameraPosition moved = camera_;
    moved.target = WebMercator::fromWorld(world);
    return moved;
}

CameraPosition MapProjection::scaledAbout(const QPointF& anchor, double zoom,
                                          double bearing) const {
    const QPointF world = screenToWorld(anchor);
    const double scale = WebMercator::kTileSize * std::exp2(zoom);
    const QPointF offset = anchor - QPointF(viewport_.width() / 2, viewport_.height() / 2);
    // The anchor's offset from the centre, back in world units under the new camera.
    const QPointF worldOffset =
        QTransform().scale(1 / scale, 1 / scale).rotate(bearing).map(offset);
    QPointF target = world - worldOffset;
    target.setY(std::clamp(target.y(), 0.0, 1.0));
    CameraPosition scaled = camera_;
    scaled.target = WebMercator::fromWorld(target);
    scaled.zoom = zoom;
    scaled.bearing = bearing;
    return scaled;
}

int MapProjection::tileZoom(int maxZoom) const {
    return std::clamp(static_cast<int>(std::floor(camera_.zoom + 0.5)), 0, maxZoom);
}

std::vector<TileSlot> MapProjection::visibleTiles(int z) const {
    const double n = std::exp2(z);
    const int rows = static_cast<int>(n);
    const double w = viewport_.width();
    const double h = viewport_.height();
    std::array<QPointF, 4> view;
    const std::array<QPointF, 4> corners{QPointF(0, 0), QPointF(w, 0), QPointF(w, h),
                                         QPointF(0, h)};
    for (std::size_t i = 0; i < 4; ++i) {
        view[i] = screenToWorld(corners[i]) * n;
    }
    double minX = INFINITY;
    double maxX = -INFINITY;
    double minY = INFINITY;
    double maxY = -INFINITY;
    for (const auto& corner : view) {
        minX = std::min(minX, corner.x());
        maxX = std::max(maxX, corner.x());
        minY = std::min(minY, corner.y());
        maxY = std::max(maxY, corner.y());
    }
    const QPointF centre = WebMercator::toWorld(camera_.target) * n;
    const int firstRow = std::max(0, static_cast<int>(std::floor(minY)));
    const int lastRow = std::min(rows - 1, static_cast<int>(std::ceil(maxY)) - 1);
    const int firstColumn = static_cast<int>(std::floor(minX));
    const int lastColumn = static_cast<int>(std::ceil(maxX)) - 1;
    std::vector<std::pair<double, TileSlot>> found;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::array<QPointF, 4> square{QPointF(column, row), QPointF(column + 1, row),
                                                QPointF(column + 1, row + 1),
                                                QPointF(column, row + 1)};
            if (!overlaps(view, square)) {
                continue;
            }
            const int wrapped = ((column % rows) + rows) % rows;
            const QPointF middle(column + 0.5, row + 0.5);
            const QPointF away = middle - centre;
            found.push_back(
                {QPointF::dotProduct(away, away), TileSlot{TileId{z, wrapped, row}, column}});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TileSlot> tiles;
    tiles.reserve(found.size());
    for (auto& [distance, slot] : found) {
        tiles.push_back(slot);
    }
    return tiles;
}

}  // namespace tindaro
