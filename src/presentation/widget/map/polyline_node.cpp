#include "presentation/widget/map/polyline_node.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <cmath>

namespace tindaro {

std::vector<QPointF> strokeStrip(const std::vector<QPolygonF>& pieces, double width) {
    std::vector<QPointF> strip;
    const double half = width / 2;
    for (const auto& points : pieces) {
        const auto pieceStart = strip.size();
        for (qsizetype i = 0; i + 1 < points.size(); ++i) {
            const QPointF from = points[i];
            const QPointF to = points[i + 1];
            const QPointF along = to - from;
            const double length = std::hypot(along.x(), along.y());
            if (length <= 0 || !std::isfinite(length)) {
                continue;
            }
            const QPointF side(-along.y() / length * half, along.x() / length * half);
            if (strip.size() == pieceStart && pieceStart > 0) {
                // From the previous piece's last vertex to this piece's first: triangles of
                // no area.
                strip.push_back(strip.back());
                strip.push_back(from + side);
            }
            // Continuing the strip from the previous segment's end fills the joint with the
            // two triangles that turn from one side vector to the next.
            strip.push_back(from + side);
            strip.push_back(from - side);
            strip.push_back(to + side);
            strip.push_back(to - side);
        }
    }
    return strip;
}

namespace {

/// Whether the segment's bounding box meets `area`; a flat box (a level or upright segment)
/// counts, unlike with `QRectF::intersects`.
bool mayCross(const QPointF& from, const QPointF& to, const QRectF& area) {
    return std::max(from.x(), to.x()) >= area.left() &&
           std::min(from.x(), to.x()) <= area.right() && std::max(from.y(), to.y()) >= area.top() &&
           std::min(from.y(), to.y()) <= area.bottom();
}

}  // namespace

std::vector<QPolygonF> visiblePieces(const QPolygonF& points, const QRectF& view, double margin,
                                     double minStep) {
    std::vector<QPolygonF> pieces;
    const QRectF area = view.adjusted(-margin, -margin, margin, margin);
    const double minStep2 = minStep * minStep;
    QPolygonF piece;
    const auto flush = [&] {
        if (piece.size() >= 2) {
            pieces.push_back(std::move(piece));
        }
        piece = QPolygonF();
    };
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF from = points[i];
        const QPointF to = points[i + 1];
        // A segment whose bounding box misses the area cannot show in it.
        if (!mayCross(from, to, area)) {
            flush();
            continue;
        }
        if (piece.isEmpty()) {
            piece.append(from);
        }
        const QPointF step = to - piece.back();
        const bool last = i + 2 == points.size();
        if (QPointF::dotProduct(step, step) >= minStep2 || last) {
            piece.append(to);
        } else if (i + 2 < points.size()) {
            // Too close to keep, unless the line leaves the area next: then its end here is
            // where it goes out.
            const QPointF next = points[i + 2];
            if (!mayCross(to, next, area)) {
                piece.append(to);
            }
        }
    }
    flush();
    return pieces;
}

namespace {

class GeometryPolyline : public PolylineNode {
public:
    GeometryPolyline() : geometry_(QSGGeometry::defaultAttributes_Point2D(), 0) {
        geometry_.setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node_.setGeometry(&geometry_);
        node_.setMaterial(&material_);
        node_.setFlag(QSGNode::OwnedByParent, false);
    }

    QSGNode* node() override { return &node_; }

    void setLine(const std::vector<QPolygonF>& pieces, const QColor& color, double width,
                 const QRectF& /*clip: the item clips its children on these renderers*/) override {
        const auto strip = strokeStrip(pieces, width);
        geometry_.allocate(static_cast<int>(strip.size()));
        auto* vertices = geometry_.vertexDataAsPoint2D();
        for (std::size_t i = 0; i < strip.size(); ++i) {
            vertices[i].set(static_cast<float>(strip[i].x()), static_cast<float>(strip[i].y()));
        }
        if (material_.color() != color) {
            material_.setColor(color);
            node_.markDirty(QSGNode::DirtyMaterial);
        }
        node_.markDirty(QSGNode::DirtyGeometry);
    }

private:
    // Not owned by its parent node: whoever holds this object deletes node, geometry and
    // material together (the node leaves its parent as it goes).
    QSGGeometryNode node_;
    QSGGeometry geometry_;
    QSGFlatColorMaterial material_;
};

/// The software renderer's line: a render node that strokes with the renderer's painter.
class PaintedPolyline : public QSGRenderNode, public PolylineNode {
public:
    explicit PaintedPolyline(QQuickWindow* window) : window_(window) {
        setFlag(QSGNode::OwnedByParent, false);
    }

    QSGNode* node() override { return this; }

    void setLine(const std::vector<QPolygonF>& pieces, const QColor& color, double width,
                 const QRectF& clip) override {
        pieces_ = pieces;
        pen_ = QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        clip_ = clip;
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState* /*state*/) override {
        auto* painter = static_cast<QPainter*>(window_->rendererInterface()->getResource(
            window_, QSGRendererInterface::PainterResource));
        if (painter == nullptr || pieces_.empty()) {
            return;
        }
        painter->save();
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setClipRect(clip_, Qt::IntersectClip);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(pen_);
        for (const auto& piece : pieces_) {
            painter->drawPolyline(piece);
        }
        painter->restore();
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return clip_; }

private:
    QQuickWindow* window_;
    std::vector<QPolygonF> pieces_;
    QPen pen_;
    QRectF clip_;
};

}  // namespace

PolylineNode* PolylineNode::create(QQuickWindow* window) {
    if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        return new PaintedPolyline(window);
    }
    return new GeometryPolyline();
}

}  // namespace tindaro
