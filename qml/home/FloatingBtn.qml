pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home screen's floating buttons: the jump to an item by id above the bookmarks.
// Nothing while the theme is loading.
Item {
    id: root

    // The jump icon is U+EE2E in newer Material Icons fonts; the packaged font lacks that code
    // point, so the "shortcut" ligature stands in until the font carries it.
    property string jumpIcon: "shortcut"

    signal jump()

    visible: ThemeProvider.isLoaded
    implicitWidth: 50
    implicitHeight: 100

    Column {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        Item {
            width: 50
            height: 30

            Rectangle {
                x: 20
                width: 30
                height: 30
                radius: 15
                color: ThemeProvider.col.accent

                CardShadow {
                    z: -1
                    boxRadius: 15
                }
                IconBtn {
                    objectName: "floatingJump"
                    anchors.fill: parent
                    diameter: 30
                    iconName: root.jumpIcon
                    iconSize: 15
                    iconColor: ThemeProvider.col.textOnAccent
                    toolTip: qsTr("আইডি দিয়ে কনটেন্টে যান")
                    onClicked: root.jump()
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            radius: 24
            color: ThemeProvider.col.accent

            CardShadow {
                z: -1
                boxRadius: 24
            }
            IconBtn {
                objectName: "floatingBookmarks"
                anchors.fill: parent
                iconName: "bookmarks"
                iconColor: ThemeProvider.col.textOnAccent
                toolTip: qsTr("বুকমার্ক")
                onClicked: XRoute.bookmarks()
            }
        }
    }
}
