pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One entry of the navigation drawer: a divider line for the slug "divider", else a tile that
// is highlighted (accent, 200 ms) while its slug is the current post type.
Item {
    id: root

    required property navItem item
    property string postType

    readonly property bool isDivider: item.slug === "divider"
    readonly property bool highlighted: !isDivider && item.slug === postType
    property alias tile: tile

    signal activated()

    implicitHeight: isDivider ? 1 : tile.implicitHeight

    Rectangle {
        visible: root.isDivider
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 0.75
        color: ThemeProvider.col.divider
    }

    XTile {
        id: tile
        visible: !root.isDivider
        anchors.fill: parent
        title: root.item.title
        borderRadius: 0
        titleColor: root.highlighted ? ThemeProvider.col.textOnAccent : ThemeProvider.col.text
        // Over the drawer's own background, a clear fill shows as backgroundCard and lets the
        // hover reaction through.
        color: root.highlighted ? ThemeProvider.col.accent : "transparent"
        accessibleSelectable: !root.isDivider
        accessibleSelected: root.highlighted
        onTapped: root.activated()

        Behavior on color {
            ColorAnimation { duration: 200 }
        }
        Behavior on titleColor {
            ColorAnimation { duration: 200 }
        }
    }
}
