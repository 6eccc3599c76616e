pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// The read-only list of a route's stops; each row reports its index when tapped.
Column {
    id: list

    property var rows: []
    /// A thin line between the stops.
    property bool separated: false

    signal stopTapped(int index)

    Repeater {
        model: list.rows

        Column {
            id: entry

            required property var modelData
            required property int index

            width: list.width

            Item {
                objectName: "routeStop_" + entry.index
                width: parent.width
                height: 32
                Accessible.role: Accessible.Button
                Accessible.name: entry.modelData.title
                Accessible.onPressAction: list.stopTapped(entry.index)

                Image {
                    objectName: "routeStopMarker_" + entry.index
                    source: entry.modelData.marker
                    width: 16
                    height: 16
                    sourceSize.width: 16
                    sourceSize.height: 16
                    anchors.verticalCenter: parent.verticalCenter
                }

                Text {
                    x: 28
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.navy
                    font: Theme.medium(14)
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: list.stopTapped(entry.index)
                }
            }

            Item {
                visible: list.separated && entry.index < list.rows.length - 1
                width: parent.width
                height: visible ? 1 : 0

                Rectangle {
                    x: 30
                    width: parent.width - 30
                    height: 1
                    color: Theme.divider
                }
            }
        }
    }
}
