pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One row of the reader's body: its block in the centred column, margin 10 left, right and
// bottom.
Item {
    id: root

    required property htmlBlock modelData
    required property int index
    property real sidePadding: 0
    property BodyTextState bodyText: null
    property int focusedLink: -1
    readonly property alias block: blockLoader

    implicitHeight: blockLoader.implicitHeight

    PostBlock {
        id: blockLoader
        x: root.sidePadding + 10
        width: root.width - 2 * root.sidePadding - 20
        block: root.modelData
        bodyText: root.bodyText
        blockIndex: root.index
        focusedLink: root.focusedLink
    }
}
