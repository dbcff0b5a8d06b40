pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora

// The writer mark, 15 × 15, tinted in the text colour.
Item {
    implicitWidth: 15
    implicitHeight: 15

    Image {
        id: feather
        anchors.fill: parent
        source: "qrc:/assets/images/feather-alt.png"
        sourceSize: Qt.size(30, 30)
        smooth: true
        // The software renderer has no shader effects: it shows the mark untinted.
        visible: !tint.usable
    }
    ColorOverlay {
        id: tint
        readonly property bool usable: GraphicsInfo.api !== GraphicsInfo.Software
        anchors.fill: feather
        source: feather
        color: ThemeProvider.col.text
        visible: usable
    }
}
