// No bound component behaviour here: the block components are created by Loaders in the
// delegates, which hand each one its block's text.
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

        Loader {
            required property var modelData

            width: root.width
            sourceComponent: root.componentFor(modelData.kind)
            onLoaded: item.blockText = Qt.binding(() => modelData.text)
        }
    }

    // In the order of HtmlBlock::Kind.
    readonly property list<Component> kindComponents: [
        Component { ContentRich {} },
        Component { ContentQuote {} },
        Component { ContentImage {} },
        Component { ContentSep {} },
        Component { ContentAr {} }
    ]

    function componentFor(kind) {
        return kindComponents[kind] ?? null
    }
}
