pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The two round buttons of a select mode: leave it, and act on the ticked folders.
Item {
    id: root

    // "Export" or "Delete".
    property string modeName

    // The button that leaves the mode, the first of the two.
    readonly property IconBtn exitButton: exitDisc.control

    signal exitTapped()
    signal tickTapped()

    // One round icon button on the accent colour, with a soft shadow under it.
    component Disc: Rectangle {
        id: disc

        property alias buttonName: button.objectName
        property alias icon: button.iconName
        property alias tip: button.toolTip
        readonly property IconBtn control: button

        signal clicked()

        width: 48
        height: 48
        radius: 24
        color: ThemeProvider.col.accent
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.06)

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: disc.radius
            color: ThemeProvider.col.shadow2
            opacity: 0.25
        }
        IconBtn {
            id: button
            anchors.fill: parent
            iconColor: ThemeProvider.col.textOnAccent
            onClicked: disc.clicked()
        }
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 40

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 20

        Disc {
            id: exitDisc
            buttonName: "selectExit"
            icon: "close"
            tip: qsTr("Exit %1 Mode").arg(root.modeName)
            onClicked: root.exitTapped()
        }
        Disc {
            buttonName: "selectTick"
            icon: "check"
            tip: root.modeName
            onClicked: root.tickTapped()
        }
    }
}
