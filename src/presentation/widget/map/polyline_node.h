#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QSGNode>
#include <vector>

class QQuickWindow;

namespace tindaro {

/// The vertices of a line `width` pixels wide through `points` as one triangle strip: two
/// vertices on either side of each segment's end, so the width is the same at every zoom and
/// the joints between segments are filled. Segments of zero length are skipped.
std::vector<QPointF> strokeStrip(const QPolygonF& points, double width);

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
    virtual void setLine(const QPolygonF& points, const QColor& color, double width,
                         const QRectF& clip) = 0;
};

}  // namespace tindaro
