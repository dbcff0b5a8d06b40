pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An icon (16, text colour) turned by `angle` radians about its centre, a gap of 5 and a label
// in "p3", laid out along the row by mainAlign.
Item {
    id: root

    property string icon
    property real angle: 0
    property int mainAlign: Qt.AlignLeft
    property alias label: labelText.text
    property alias iconItem: iconText

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        spacing: 5
        x: root.mainAlign === Qt.AlignHCenter ? (root.width - width) / 2
           : root.mainAlign === Qt.AlignRight ? root.width - width : 0

        MaterialIcon {
            id: iconText
            anchors.verticalCenter: parent.verticalCenter
            icon: root.icon
            size: 16
            rotation: root.angle * 180 / Math.PI
        }
        GetText {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            tag: "p3"
            wrapMode: Text.NoWrap
        }
    }
}
