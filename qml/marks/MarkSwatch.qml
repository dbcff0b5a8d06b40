pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A mark's colour as a small round swatch, named for a screen reader by the colour's Bengali
// name. The four colours are the same in every palette, with an outline in the palette's
// border colour so that they stand apart from light and dark backgrounds alike.
Rectangle {
    id: root

    property int colour: MarkColour.Yellow
    readonly property string colourName: MarkText.colourName(root.colour)

    // The fill of each colour, in the order of MarkColour.
    function fillOf(colour: int): color {
        switch (colour) {
        case MarkColour.Green:
            return "#8fd694"
        case MarkColour.Blue:
            return "#8cc4f5"
        case MarkColour.Pink:
            return "#f5a3c7"
        default:
            return "#f7d959"
        }
    }

    objectName: "markSwatch"
    implicitWidth: 16
    implicitHeight: 16
    radius: width / 2
    color: root.fillOf(root.colour)
    border.width: 1
    border.color: ThemeProvider.col.border
    Accessible.role: Accessible.Graphic
    Accessible.name: root.colourName
}
