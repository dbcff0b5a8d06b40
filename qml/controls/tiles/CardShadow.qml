pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The theme's card shadow behind the parent's box: offset (0, 1) and spread 1; a blur of one
// pixel is not worth an effect pass. Declare it before the box so it is drawn underneath.
Rectangle {
    property real boxRadius: 0

    anchors.fill: parent
    anchors.leftMargin: -1
    anchors.rightMargin: -1
    anchors.topMargin: 0
    anchors.bottomMargin: -2
    radius: boxRadius > 0 ? boxRadius + 1 : 0
    color: ThemeProvider.col.boxShadowColor
}
