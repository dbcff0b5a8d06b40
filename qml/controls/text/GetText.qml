pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A text in one of the seven tags of the interface. Colour, family and size follow the theme
// unless the caller gives them; a given fontSize replaces the tag's size.
Text {
    property string tag: "p"
    property string fontFamily: ThemeProvider.appFont
    property real fontSize: ThemeProvider.tagSize(tag)
    property int weight: Font.Normal
    property int align: Text.AlignLeft

    color: ThemeProvider.col.text
    font.family: fontFamily
    font.pixelSize: Math.max(1, Math.round(fontSize))
    font.weight: weight
    horizontalAlignment: align
    wrapMode: Text.Wrap
}
