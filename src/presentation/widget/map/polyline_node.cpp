#include "presentation/widget/map/polyline_node.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <cmath>

namespace tindaro {

std::vector<QPointF> strokeStrip(const QPolygonF& points, double width) {
    std::vector<QPointF> strip;
    if (points.size() < 2) {
        return strip;
    }
    strip.reserve(static_cast<std::size_t>(points.size()) * 4);
    const double half = width / 2;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF from = points[i];
        const QPointF to = points[i + 1];
        const QPointF along = to - from;
        const double length = std::hypot(along.x(), along.y());
        if (length <= 0 || !std::isfinite(length)) {
            continue;
        }
        const QPointF side(-along.y() / length * half, along.x() / length * half);
        // Continuing the strip from the previous segment's end fills the joint with the two
        // triangles that turn from one side vector to the next.
        strip.push_back(from + side);
        strip.push_back(from - side);
        strip.push_back(to + side);
        strip.push_back(to - side);
    }
    return strip;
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

    void setLine(const QPolygonF& points, const QColor& color, double width,
                 const QRectF& /*clip: the item clips its children on these renderers*/) override {
        const auto strip = strokeStrip(points, width);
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

    void setLine(const QPolygonF& points, const QColor& color, double width,
                 const QRectF& clip) override {
        points_ = points;
        pen_ = QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        clip_ = clip;
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState* /*state*/) override {
        auto* painter = static_cast<QPainter*>(window_->rendererInterface()->getResource(
            window_, QSGRendererInterface::PainterResource));
        if (painter == nullptr || points_.size() < 2) {
            return;
        }
        painter->save();
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setClipRect(clip_, Qt::IntersectClip);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(pen_);
        painter->drawPolyline(points_);
        painter->restore();
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return clip_; }

private:
    QQuickWindow* window_;
    QPolygonF points_;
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
