#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QSGNode>
#include <vector>

class QQuickWindow;

namespace tindaro {

/// The vertices of a line `width` pixels wide through each of `pieces` as one triangle strip:
/// two vertices on either side of each segment's end, so the width is the same at every zoom
/// and the joints between segments are filled; pieces are joined by degenerate triangles,
/// which draw nothing. Segments of zero length are skipped.
std::vector<QPointF> strokeStrip(const std::vector<QPolygonF>& pieces, double width);

/// The parts of a line through `points` (view pixels) that can show in `view`: runs of
/// segments that come within `margin` of it, each run thinned so that consecutive points are
/// at least `minStep` pixels apart (a run keeps its first and last point). Long routes are
/// mostly off screen or many points to a pixel; what is left is what the renderer strokes.
std::vector<QPolygonF> visiblePieces(const QPolygonF& points, const QRectF& view, double margin,
                                     double minStep);

/// A polyline in view pixels, drawn by whichever node the window's renderer draws: a triangle
/// strip on the GPU renderers, painted strokes on the software renderer (which draws no custom
/// geometry).
class PolylineNode {
public:
    virtual ~PolylineNode() = default;

    /// A node for `window`'s renderer. The caller owns the object; its node may be put in the
    /// scene graph, which then does not delete it.
    static PolylineNode* create(QQuickWindow* window);

    virtual QSGNode* node() = 0;
    /// `clip` is the area of the view the line may paint in.
    virtual void setLine(const std::vector<QPolygonF>& pieces, const QColor& color, double width,
                         const QRectF& clip) = 0;
};

}  // namespace tindaro
