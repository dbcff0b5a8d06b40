pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The keyboard focus outline over a control: 2 wide in the palette's focus colour, with a
// 1-wide line of the background inside it, so that it stands out on a filled chip or button
// as well as on the page. Shown only for focus that came from the keyboard.
Rectangle {
    property bool shown: false

    anchors.fill: parent
    visible: shown
    z: 10
    color: "transparent"
    border.width: 2
    border.color: ThemeProvider.col.focusRing

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: Math.max(0, parent.radius - 2)
        color: "transparent"
        border.width: 1
        border.color: ThemeProvider.col.backgroundCard
    }
}
