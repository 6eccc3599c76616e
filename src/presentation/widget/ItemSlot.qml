import QtQuick

// Shows one item made by another view (a screen's header or panel in a shared layout). The item
// takes the slot's width, and its height too when the slot fills; otherwise the slot takes the
// item's height. Items rather than components are handed over, so that the screen's own file
// makes them, in its own context.
Item {
    id: slot

    property Item content
    property bool fill: false

    implicitHeight: content ? content.implicitHeight : 0

    onContentChanged: {
        if (!content)
            return
        content.parent = slot
        content.width = Qt.binding(() => slot.width)
        if (fill)
            content.height = Qt.binding(() => slot.height)
    }
}
