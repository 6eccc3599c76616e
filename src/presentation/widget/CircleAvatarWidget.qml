import QtQuick
import Tindaro

// A circular picture from the network over a light grey disc, which shows while the
// picture loads or when it fails.
Canvas {
    id: avatar

    property string imageUrl
    property real radius: 30

    width: radius * 2
    height: radius * 2

    onImageUrlChanged: {
        if (imageUrl !== "")
            loadImage(imageUrl)
        requestPaint()
    }
    onImageLoaded: requestPaint()
    Component.onCompleted: if (imageUrl !== "") loadImage(imageUrl)

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.beginPath()
        ctx.arc(radius, radius, radius, 0, 2 * Math.PI)
        ctx.closePath()
        ctx.fillStyle = Theme.avatarBackground
        ctx.fill()
        if (imageUrl !== "" && isImageLoaded(imageUrl) && !isImageError(imageUrl)) {
            ctx.save()
            ctx.clip()
            ctx.drawImage(imageUrl, 0, 0, width, height)
            ctx.restore()
        }
    }
}
