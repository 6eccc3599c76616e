#include "presentation/widget/map/map_view.h"

#include "core/async/completion.h"
#include "presentation/widget/map/polyline_node.h"

#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QSGTransformNode>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tindaro {

namespace {

/// Colour of the ground where no tile (and no tile above it) has arrived yet.
constexpr QRgb kPlaceholder = 0xFFEDEAE4;
/// How far up the grid a missing tile looks for a loaded one to show scaled.
constexpr int kAncestorLevels = 6;
/// Tile textures kept beyond those drawn in the current frame.
constexpr int kSpareTileTextures = 64;

double normalisedBearing(double bearing) {
    if (!std::isfinite(bearing)) {
        return 0;
    }
    const double wrapped = std::fmod(bearing, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

QImage userLocationDot() {
    const int size = static_cast<int>(20 * MapView::kMarkerPixelRatio);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x33, 0x7A, 0xFF, 0x40));
    painter.drawEllipse(QRectF(0, 0, size, size));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5));
    painter.setBrush(QColor(0x33, 0x7A, 0xFF));
    painter.drawEllipse(QRectF(size * 0.32, size * 0.32, size * 0.36, size * 0.36));
    return image;
}

/// The map's scene: a ground surface, the tile layer (rotated with the camera), the lines,
/// the markers and the user's position, and the textures they use. Lives on the render side.
class MapRootNode : public QSGNode {
public:
    ~MapRootNode() override {
        lines.clear();
        qDeleteAll(tileTextures);
        for (const auto& icon : iconTextures) {
            delete icon.texture;
        }
        delete dotTexture;
    }

    QSGRectangleNode* ground = nullptr;
    QSGTransformNode* tileLayer = nullptr;
    std::vector<QSGImageNode*> tileNodes;
    QHash<TileId, QSGTexture*> tileTextures;
    QSGNode* lineLayer = nullptr;
    std::vector<std::unique_ptr<PolylineNode>> lines;
    QSGNode* markerLayer = nullptr;
    std::vector<QSGImageNode*> markerNodes;
    struct IconTexture {
        std::shared_ptr<const MarkerIcon> icon;
        QSGTexture* texture = nullptr;
        QSizeF size;
    };
    QHash<const MarkerIcon*, IconTexture> iconTextures;
    QSGImageNode* dot = nullptr;
    QSGTexture* dotTexture = nullptr;
};

/// What one image node draws.
struct ImagePiece {
    QSGTexture* texture;
    QRectF source;
    QRectF rect;
};

/// Makes `nodes` (children of `parent`) draw `pieces`, reusing the nodes there are. A node
/// joins the scene only with its texture set: the software renderer cannot take one without.
void syncImageNodes(QQuickWindow* window, QSGNode* parent, std::vector<QSGImageNode*>& nodes,
                    const std::vector<ImagePiece>& pieces) {
    while (nodes.size() > pieces.size()) {
        parent->removeChildNode(nodes.back());
        delete nodes.back();
        nodes.pop_back();
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool added = i >= nodes.size();
        if (added) {
            auto* node = window->createImageNode();
            node->setOwnsTexture(false);
            node->setFiltering(QSGTexture::Linear);
            nodes.push_back(node);
        }
        auto* node = nodes[i];
        node->setTexture(pieces[i].texture);
        node->setSourceRect(pieces[i].source);
        node->setRect(pieces[i].rect);
        if (added) {
            parent->appendChildNode(node);
        }
    }
}

}  // namespace

MapView::MapView(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &QQuickItem::polish);
}

MapView::~MapView() = default;

void MapView::setTileSource(TileLoader::Options options, int maxZoom, QString attribution) {
    maxZoom_ = std::max(static_cast<int>(kMinZoom), maxZoom);
    attribution_ = std::move(attribution);
    if (options.urlTemplate.isEmpty()) {
        tiles_.reset();
    } else {
        const auto retry = options.retryAfter;
        tiles_ = std::make_unique<TileLoader>(std::move(options));
        connect(tiles_.get(), &TileLoader::tileReady, this, [this] { update(); });
        connect(tiles_.get(), &TileLoader::tileFailed, this, [this, retry] {
            // A failed tile is asked for again once its wait is over, if still in view.
            if (!retryTimer_.isActive()) {
                retryTimer_.start(retry + std::chrono::milliseconds(50));
            }
        });
    }
    setCamera(camera_);
    polish();
    update();
    emit tileSourceChanged();
}

MapProjection MapView::projection() const {
    return MapProjection(camera_, size());
}

CameraPosition MapView::bounded(CameraPosition camera) const {
    camera.zoom = std::clamp(std::isfinite(camera.zoom) ? camera.zoom : kMinZoom, kMinZoom,
                             static_cast<double>(maxZoom_));
    camera.bearing = normalisedBearing(camera.bearing);
    // The map is drawn from straight above.
    camera.tilt = 0;
    return camera;
}

void MapView::setCamera(const CameraPosition& camera) {
    const auto next = bounded(camera);
    if (next == camera_) {
        return;
    }
    camera_ = next;
    polish();
    update();
    if (!reportPending_) {
        reportPending_ = true;
        QMetaObject::invokeMethod(this, &MapView::reportCamera, Qt::QueuedConnection);
    }
}

void MapView::reportCamera() {
    reportPending_ = false;
    emit cameraMoving(camera_);
}

void MapView::moveCamera(const CameraPosition& camera) {
    stopAnimation();
    setCamera(camera);
}

void MapView::stopAnimation() {
    if (animation_) {
        animation_->stop();
        // Deleting it ends whoever waits for it.
        animation_->deleteLater();
        animation_ = nullptr;
    }
}

QCoro::Task<> MapView::animateCamera(CameraPosition camera, std::chrono::milliseconds duration) {
    stopAnimation();
    const CameraPosition from = camera_;
    const CameraPosition to = bounded(camera);
    const QPointF fromWorld = WebMercator::toWorld(from.target);
    const QPointF toWorld = WebMercator::toWorld(to.target);
    // The shorter way round.
    double turn = std::fmod(to.bearing - from.bearing + 540.0, 360.0) - 180.0;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(static_cast<int>(std::max<std::int64_t>(1, duration.count())));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, from, to, fromWorld, toWorld, turn](const QVariant& value) {
                const double t = value.toDouble();
                CameraPosition step = to;
                step.target = WebMercator::fromWorld(fromWorld + (toWorld - fromWorld) * t);
                step.zoom = from.zoom + (to.zoom - from.zoom) * t;
                step.bearing = from.bearing + turn * t;
                setCamera(step);
            });
    connect(animation, &QVariantAnimation::finished, this, [this, animation] {
        if (animation_ == animation) {
            animation_ = nullptr;
        }
        animation->deleteLater();
    });
    // However the animation goes (finished, replaced, or deleted with the view), it is
    // deleted in the end, and that ends the wait. Nothing of the view is touched after it.
    auto ended = std::make_shared<Completion>();
    connect(animation, &QObject::destroyed, [ended] { ended->complete(); });
    animation_ = animation;
    animation->start();
    co_await *ended;
}

void MapView::setInteractive(bool interactive) {
    if (interactive_ == interactive) {
        return;
    }
    interactive_ = interactive;
    if (!interactive) {
        // A gesture in progress ends here; the rest of it is swallowed.
        dragFrom_.reset();
        pinch_.reset();
    }
    emit interactiveChanged();
}

void MapView::setMyLocationEnabled(bool enabled) {
    if (myLocationEnabled_ != enabled) {
        myLocationEnabled_ = enabled;
        update();
        emit myLocationEnabledChanged();
    }
}

void MapView::setUserLocation(std::optional<MapPosition> position) {
    userLocation_ = position;
    update();
}

void MapView::setMarkers(std::vector<MapMarker> markers) {
    std::stable_sort(markers.begin(), markers.end(),
                     [](const MapMarker& a, const MapMarker& b) { return a.zIndex < b.zIndex; });
    markers_ = std::move(markers);
    update();
}

std::shared_ptr<const std::vector<QPointF>> MapView::worldPoints(
    const std::vector<MapPosition>& positions) {
    auto points = std::make_shared<std::vector<QPointF>>();
    points->reserve(positions.size());
    for (const auto& position : positions) {
        points->push_back(WebMercator::toWorld(position));
    }
    return points;
}

void MapView::setPolyline(const std::string& id, Polyline line) {
    if (!line.points) {
        removePolyline(id);
        return;
    }
    line.count = std::min(line.count, line.points->size());
    polylines_[id] = std::move(line);
    update();
}

void MapView::removePolyline(const std::string& id) {
    if (polylines_.erase(id) > 0) {
        update();
    }
}

void MapView::clearPolylines() {
    if (!polylines_.empty()) {
        polylines_.clear();
        update();
    }
}

void MapView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        update();
    }
}

void MapView::updatePolish() {
    if (!tiles_ || width() <= 0 || height() <= 0) {
        frameTiles_.clear();
        return;
    }
    const auto view = projection();
    frameZoom_ = view.tileZoom(maxZoom_);
    frameTiles_ = view.visibleTiles(frameZoom_);
    // A tile shown twice (a world narrower than the view) is listed twice; the loader asks for
    // it once.
    std::vector<TileId> wanted;
    wanted.reserve(frameTiles_.size());
    for (const auto& slot : frameTiles_) {
        wanted.push_back(slot.tile);
    }
    tiles_->request(wanted);
}

QSGNode* MapView::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
    auto* root = static_cast<MapRootNode*>(old);
    QQuickWindow* window = this->window();
    if (window == nullptr) {
        return old;
    }
    if (root == nullptr) {
        root = new MapRootNode;
        root->ground = window->createRectangleNode();
        root->ground->setColor(QColor::fromRgba(kPlaceholder));
        root->appendChildNode(root->ground);
        root->tileLayer = new QSGTransformNode;
        root->appendChildNode(root->tileLayer);
        root->lineLayer = new QSGNode;
        root->appendChildNode(root->lineLayer);
        root->markerLayer = new QSGNode;
        root->appendChildNode(root->markerLayer);
    }
    const QRectF bounds(0, 0, width(), height());
    root->ground->setRect(bounds);
    const auto view = projection();

    // Tiles, laid out in pixels of their level around the tile under the camera, which keeps
    // the numbers small enough for the renderers' single-precision matrices.
    QHash<TileId, QSGTexture*> usedTextures;
    std::vector<ImagePiece> tilePieces;
    if (tiles_ && !frameTiles_.empty()) {
        const double n = std::exp2(frameZoom_);
        const QPointF centre = WebMercator::toWorld(camera_.target) * n;
        const QPointF origin(std::floor(centre.x()), std::floor(centre.y()));
        const double k = std::exp2(camera_.zoom - frameZoom_);
        const double size = WebMercator::kTileSize;
        const QTransform layer =
            QTransform()
                .translate(width() / 2, height() / 2)
                .rotate(-camera_.bearing)
                .scale(k, k)
                .translate(-(centre.x() - origin.x()) * size, -(centre.y() - origin.y()) * size);
        root->tileLayer->setMatrix(QMatrix4x4(layer));
        for (const auto& slot : frameTiles_) {
            // The tile itself, else the nearest loaded tile above it, showing its part.
            TileId source = slot.tile;
            const QImage* image = tiles_->tile(source);
            int levelsUp = 0;
            while (image == nullptr && levelsUp < kAncestorLevels && source.z > 0) {
                source = source.parent();
                ++levelsUp;
                image = tiles_->tile(source);
            }
            if (image == nullptr || image->isNull()) {
                continue;
            }
            QSGTexture* texture = root->tileTextures.value(source);
            if (texture == nullptr) {
                texture = window->createTextureFromImage(*image);
                root->tileTextures.insert(source, texture);
            }
            usedTextures.insert(source, texture);
            const double part = 1.0 / (1 << levelsUp);
            const int mask = (1 << levelsUp) - 1;
            const QSizeF pixels = texture->textureSize();
            const QRectF sourceRect((slot.tile.x & mask) * part * pixels.width(),
                                    (slot.tile.y & mask) * part * pixels.height(),
                                    part * pixels.width(), part * pixels.height());
            tilePieces.push_back({texture, sourceRect,
                                  QRectF((slot.column - origin.x()) * size,
                                         (slot.tile.y - origin.y()) * size, size, size)});
        }
    }
    syncImageNodes(window, root->tileLayer, root->tileNodes, tilePieces);
    // Textures of tiles out of view go, beyond a few kept for panning back.
    if (root->tileTextures.size() > usedTextures.size() + kSpareTileTextures) {
        for (auto it = root->tileTextures.begin(); it != root->tileTextures.end();) {
            if (!usedTextures.contains(it.key())) {
                delete it.value();
                it = root->tileTextures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Lines, in view pixels so that their width is the same at every zoom.
    std::size_t lineIndex = 0;
    for (const auto& [id, line] : polylines_) {
        if (line.count < 2) {
            continue;
        }
        if (lineIndex == root->lines.size()) {
            root->lines.emplace_back(PolylineNode::create(window));
            root->lineLayer->appendChildNode(root->lines.back()->node());
        }
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(line.count));
        const QTransform& toView = view.worldToScreenTransform();
        for (std::size_t i = 0; i < line.count; ++i) {
            points.append(toView.map((*line.points)[i]));
        }
        // Half a pixel between kept points is finer than a stroke of this width shows.
        root->lines[lineIndex++]->setLine(visiblePieces(points, bounds, line.width, 0.5),
                                          line.color, line.width, bounds);
    }
    while (root->lines.size() > lineIndex) {
        root->lines.pop_back();  // the node leaves the layer as it is deleted
    }

    // Markers upright at their anchors, and the user's position.
    std::vector<ImagePiece> markerPieces;
    for (const auto& marker : markers_) {
        if (!marker.visible || !marker.icon) {
            continue;
        }
        auto& entry = root->iconTextures[marker.icon.get()];
        if (entry.texture == nullptr) {
            const QImage image = QImage::fromData(marker.icon->png, "PNG");
            entry.icon = marker.icon;
            entry.texture = window->createTextureFromImage(
                image.isNull() ? QImage(1, 1, QImage::Format_ARGB32_Premultiplied) : image);
            entry.size = QSizeF(image.size()) / kMarkerPixelRatio;
        }
        const QPointF at = view.toScreen(marker.position);
        markerPieces.push_back({entry.texture, QRectF(QPointF(), entry.texture->textureSize()),
                                QRectF(at.x() - marker.anchorX * entry.size.width(),
                                       at.y() - marker.anchorY * entry.size.height(),
                                       entry.size.width(), entry.size.height())});
    }
    syncImageNodes(window, root->markerLayer, root->markerNodes, markerPieces);
    const bool showDot = myLocationEnabled_ && userLocation_.has_value();
    if (showDot) {
        if (root->dot == nullptr) {
            root->dotTexture = window->createTextureFromImage(userLocationDot());
        }
        const QSizeF size = QSizeF(root->dotTexture->textureSize()) / kMarkerPixelRatio;
        const QPointF at = view.toScreen(*userLocation_);
        const QRectF rect(at - QPointF(size.width() / 2, size.height() / 2), size);
        if (root->dot == nullptr) {
            root->dot = window->createImageNode();
            root->dot->setOwnsTexture(false);
            root->dot->setFiltering(QSGTexture::Linear);
            root->dot->setTexture(root->dotTexture);
            root->dot->setRect(rect);
            root->appendChildNode(root->dot);
        }
        root->dot->setRect(rect);
    } else if (root->dot != nullptr) {
        root->removeChildNode(root->dot);
        delete root->dot;
        root->dot = nullptr;
    }
    return root;
}

void MapView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!interactive_) {
        return;
    }
    stopAnimation();
    dragFrom_ = event->position();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!interactive_ || !dragFrom_) {
        return;
    }
    const QPointF delta = event->position() - *dragFrom_;
    dragFrom_ = event->position();
    setCamera(projection().panned(delta));
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    dragFrom_.reset();
}

void MapView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!interactive_) {
        return;
    }
    stopAnimation();
    // One notch of a wheel is half a zoom level; touchpads send smaller steps.
    const double steps = event->angleDelta().y() / 120.0;
    const double zoom =
        std::clamp(camera_.zoom + steps * 0.5, kMinZoom, static_cast<double>(maxZoom_));
    setCamera(projection().scaledAbout(event->position(), zoom, camera_.bearing));
}

void MapView::touchEvent(QTouchEvent* event) {
    event->accept();
    if (!interactive_) {
        return;
    }
    const auto& points = event->points();
    std::vector<QPointF> down;
    for (const auto& point : points) {
        if (point.state() != QEventPoint::Released) {
            down.push_back(point.position());
        }
    }
    if (down.size() >= 2) {
        const QPointF centre = (down[0] + down[1]) / 2;
        const QPointF span = down[1] - down[0];
        const double distance = std::max(1.0, std::hypot(span.x(), span.y()));
        const double angle = std::atan2(span.y(), span.x()) * 180 / std::numbers::pi;
        if (!pinch_) {
            stopAnimation();
            pinch_ = Pinch{camera_, centre, distance, angle};
            dragFrom_.reset();
            return;
        }
        const double zoom = std::clamp(pinch_->camera.zoom + std::log2(distance / pinch_->distance),
                                       kMinZoom, static_cast<double>(maxZoom_));
        // Fingers turning clockwise turn the map with them.
        const double bearing = pinch_->camera.bearing - (angle - pinch_->angle);
        const auto scaled =
            MapProjection(pinch_->camera, size()).scaledAbout(pinch_->centre, zoom, bearing);
        setCamera(MapProjection(scaled, size()).panned(centre - pinch_->centre));
        return;
    }
    pinch_.reset();
    if (down.size() == 1) {
        if (!dragFrom_) {
            stopAnimation();
            dragFrom_ = down[0];
            return;
        }
        const QPointF delta = down[0] - *dragFrom_;
        dragFrom_ = down[0];
        setCamera(projection().panned(delta));
        return;
    }
    dragFrom_.reset();
}

}  // namespace tindaro
