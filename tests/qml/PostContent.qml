import QtQuick
import Velmora

// The item's body, block by block (HtmlBlocks::split): rich text, quotes, images, separators
// and "ar" elements.
Column {
    id: root

    // A list of HtmlBlock.
    property var blocks: []

    objectName: "postContent"

    Repeater {
        model: root.blocks

        PostBlock {
            required property var modelData
            width: root.width
            block: modelData
        }
    }
}
