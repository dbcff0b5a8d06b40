pragma ComponentBehavior: Bound
import QtQuick

// The button row under a dialog: its buttons (DialogButton) on the right, 8 apart.
Item {
    id: root

    default property alias buttons: row.data

    implicitHeight: row.implicitHeight + 16

    Row {
        id: row
        anchors.right: root.right
        anchors.rightMargin: 8
        anchors.verticalCenter: root.verticalCenter
        spacing: 8
    }
}
