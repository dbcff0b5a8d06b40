pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A list row on a card of its own colour with a light shadow.
Item {
    id: root

    property color color: ThemeProvider.col.backgroundCard
    // A title element; a Component made in a file with a bound component behaviour cannot be
    // handed over, so those callers use titleText (and titleIcon).
    property Component title: null
    property string titleText
    // A Material icon before the title text, the two centred together.
    property string titleIcon
    property color titleColor: ThemeProvider.col.text
    property int titleAlign: Text.AlignLeft
    property string titleTag: "p"
    property int titleWeight: Font.Normal
    property string leadingIcon
    property color leadingIconColor: ThemeProvider.col.text
    property Component trailing: null
    // A Material icon name shown as the trailing element when no `trailing` is given.
    property string trailingIcon
    property color trailingIconColor: ThemeProvider.col.text
    property string subtitle
    // False for a row whose own controls do the work: the row is then no focus stop.
    property alias interactive: tile.interactive
    property alias tile: tile

    signal tapped()
    signal longTapped()

    implicitWidth: tile.implicitWidth + 8
    implicitHeight: tile.implicitHeight + 8

    Rectangle {
        anchors.fill: card
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: card.radius
        color: ThemeProvider.col.shadow2
        opacity: 0.2
    }
    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: 4
        radius: 4
        color: root.color
    }
    XTile {
        id: tile
        anchors.fill: card
        title: root.titleText
        titleItem: root.title
        titleIcon: root.titleIcon
        titleColor: root.titleColor
        subtitle: root.subtitle
        trailing: root.trailing
        titleAlign: root.titleAlign
        titleTag: root.titleTag
        titleWeight: root.titleWeight
        leadingIcon: root.leadingIcon
        leadingIconColor: root.leadingIconColor
        trailingIcon: root.trailingIcon
        trailingIconColor: root.trailingIconColor
        onTapped: root.tapped()
        onLongTapped: root.longTapped()
    }
}
