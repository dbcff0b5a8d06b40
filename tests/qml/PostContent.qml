pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An item's body, block by block, as the reader draws each block (PostBlock), for the test of
// every kind of block.
Column {
    id: root

    // HtmlBlocks (TestSupport.htmlBlock).
    property var blocks: []

    objectName: "postContent"

    Repeater {
        model: root.blocks

        PostBlock {
            required property htmlBlock modelData
            width: root.width
            block: modelData
        }
    }
}
