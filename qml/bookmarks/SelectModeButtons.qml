pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The two round buttons of a select mode: leave it, and act on the ticked folders.
Item {
    id: root

    // "Export" or "Delete".
    property string modeName

    signal exitTapped()
    signal tickTapped()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 40

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 20

        Repeater {
            model: [
                { name: "selectExit", icon: "close", tip: "Exit " + root.modeName + " Mode" },
                { name: "selectTick", icon: "check", tip: root.modeName },
            ]

            Rectangle {
                id: disc
                required property var modelData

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
                    radius: parent.radius
                    color: ThemeProvider.col.shadow2
                    opacity: 0.25
                }
                IconBtn {
                    objectName: disc.modelData.name
                    anchors.fill: parent
                    iconName: disc.modelData.icon
                    iconColor: ThemeProvider.col.textOnAccent
                    toolTip: disc.modelData.tip
                    onClicked: disc.modelData.name === "selectExit" ? root.exitTapped() : root.tickTapped()
                }
            }
        }
    }
}
