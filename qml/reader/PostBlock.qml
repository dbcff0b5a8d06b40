// No bound component behaviour here: the block components are created by the Loader, which
// hands each one its block's text.
import QtQuick
import Velmora

// One block of an item's body (HtmlBlocks::split): rich text, a quote, an image, a separator
// or an "ar" element.
Loader {
    id: root

    // An HtmlBlock.
    property var block

    sourceComponent: block ? kindComponents[block.kind] ?? null : null
    onLoaded: item.blockText = Qt.binding(() => root.block.text)

    // In the order of HtmlBlock::Kind.
    readonly property list<Component> kindComponents: [
        Component { ContentRich {} },
        Component { ContentQuote {} },
        Component { ContentImage {} },
        Component { ContentSep {} },
        Component { ContentAr {} }
    ]
}
