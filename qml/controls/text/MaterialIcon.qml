pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One glyph of the Material Icons font, named by its ligature ("search") or given as a code point.
Text {
    property string icon
    property real size: 24

    text: icon
    color: ThemeProvider.col.text
    font.family: "Material Icons"
    font.pixelSize: Math.max(1, Math.round(size))
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    Accessible.ignored: true
}
