pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Why the home screen's page could not be had and what to do, in place of the progress
// indicator; it covers whatever page was on screen before.
Rectangle {
    id: root

    property string message

    objectName: "homeLoadError"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 1
    visible: message !== ""
    color: ThemeProvider.col.backgroundCard

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 40, 600)
        spacing: 12

        GetText {
            objectName: "homeLoadErrorText"
            width: parent.width
            text: root.message
            tag: "p"
            fontFamily: "NotoSans"
            align: Text.AlignHCenter
        }
        GetText {
            width: parent.width
            text: qsTr("Tap the title, or choose an archive in the menu, to try again.")
            tag: "p"
            fontFamily: "NotoSans"
            align: Text.AlignHCenter
        }
    }
}
