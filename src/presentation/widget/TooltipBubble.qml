import QtQuick
import QtQuick.Shapes
import Tindaro

// A speech bubble: a light-blue body with corners rounded by 4 over the whole item and a
// 10-wide, 8-high pointer below it at five sixths of its width.
Item {
    id: bubble

    readonly property real tipX: width * 5 / 6
    readonly property real r: 4

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: 1
            strokeColor: "transparent"
            fillColor: "#80D1E8FF"
            startX: bubble.tipX - 5
            startY: bubble.height
            PathLine { x: bubble.tipX; y: bubble.height + 8 }
            PathLine { x: bubble.tipX + 5; y: bubble.height }
            PathLine { x: bubble.tipX - 5; y: bubble.height }
        }

        ShapePath {
            strokeWidth: 1
            strokeColor: "transparent"
            fillColor: "#80D1E8FF"
            startX: bubble.r
            startY: 0
            PathLine { x: bubble.width - bubble.r; y: 0 }
            PathArc { x: bubble.width; y: bubble.r; radiusX: bubble.r; radiusY: bubble.r }
            PathLine { x: bubble.width; y: bubble.height - bubble.r }
            PathArc { x: bubble.width - bubble.r; y: bubble.height; radiusX: bubble.r; radiusY: bubble.r }
            PathLine { x: bubble.r; y: bubble.height }
            PathArc { x: 0; y: bubble.height - bubble.r; radiusX: bubble.r; radiusY: bubble.r }
            PathLine { x: 0; y: bubble.r }
            PathArc { x: bubble.r; y: 0; radiusX: bubble.r; radiusY: bubble.r }
        }
    }
}
