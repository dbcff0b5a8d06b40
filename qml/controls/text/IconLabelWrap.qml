pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An icon (16, text colour), a gap of 5 and a label in "p3", vertically centred.
Row {
    id: root

    property string icon
    property alias label: labelText.text

    spacing: 5

    MaterialIcon {
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        size: 16
    }
    GetText {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        tag: "p3"
        wrapMode: Text.NoWrap
    }
}
