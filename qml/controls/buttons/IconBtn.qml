pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A round icon button with an accessible name and a tool tip.
TapButton {
    id: root

    property string iconName
    property real iconSize: 24
    property color iconColor: ThemeProvider.col.accent
    property string toolTip
    property real diameter: 48

    implicitWidth: diameter
    implicitHeight: diameter
    padding: 0
    focusRadius: width / 2
    Accessible.name: toolTip
    ToolTip.visible: hovered && toolTip !== ""
    ToolTip.text: toolTip
    ToolTip.delay: 600

    contentItem: MaterialIcon {
        icon: root.iconName
        size: root.iconSize
        color: root.iconColor
    }
    background: InkLayer {
        radius: width / 2
        hovered: root.hovered
        pressed: root.pressed
        focused: root.visualFocus
    }
}
