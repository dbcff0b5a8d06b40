pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The centred title of a button tile: an icon, a gap of 10 and a label.
Item {
    id: root

    property string icon
    property string label
    property string tag: "p"
    property color color: ThemeProvider.col.text

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(iconItem.height, labelItem.implicitHeight)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10

        MaterialIcon {
            id: iconItem
            anchors.verticalCenter: parent.verticalCenter
            icon: root.icon
            color: root.color
        }
        GetText {
            id: labelItem
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            tag: root.tag
            color: root.color
            wrapMode: Text.NoWrap
        }
    }
}
