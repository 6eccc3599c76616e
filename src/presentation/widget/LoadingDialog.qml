import QtQuick
import Tindaro

// The modal progress indicator: blocks every tap until it is hidden.
Item {
    id: overlay

    required property Route route

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.route.onBarrierTap()

        Rectangle {
            anchors.fill: parent
            color: "#4D000000"
        }
    }

    Canvas {
        id: spinner
        objectName: "loadingIndicator"
        width: 40
        height: 40
        anchors.centerIn: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 4
            ctx.lineCap = "round"
            ctx.strokeStyle = Theme.loadingIndicator
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 3, 0, Math.PI * 1.5)
            ctx.stroke()
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
