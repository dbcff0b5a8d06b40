pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The hover and press reaction of a tappable area: hoverCard while hovered or focused by
// keyboard, a wash of the link colour while pressed. The focus outline itself is TapButton's.
Rectangle {
    property bool hovered: false
    property bool pressed: false
    property bool focused: false

    readonly property color splash: Qt.rgba(ThemeProvider.col.link.r, ThemeProvider.col.link.g,
                                            ThemeProvider.col.link.b, 0.25)

    color: pressed ? splash : (hovered || focused) ? ThemeProvider.col.hoverCard : "transparent"
    Behavior on color {
        ColorAnimation { duration: 100 }
    }
}
