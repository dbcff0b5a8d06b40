pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// One post type of the lists screen: its name on a rounded box, in the link colour for the
// type on show and the accent colour for the others.
TapButton {
    id: root

    property string postType
    property string name
    property bool onShow: false

    objectName: "listsChip_" + postType
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 6
    bottomPadding: 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: name

    contentItem: GetText {
        text: root.name
        tag: "p"
        align: Text.AlignHCenter
        color: ThemeProvider.col.textOnAccent
        wrapMode: Text.NoWrap
    }
    background: Rectangle {
        radius: 5
        color: root.onShow ? ThemeProvider.col.link : ThemeProvider.col.accent

        InkLayer {
            anchors.fill: parent
            radius: 5
            hovered: root.hovered
            pressed: root.pressed
            focused: root.visualFocus
            opacity: 0.6
        }
    }
}
