// No bound component behaviour here: Qt 6.4's Loader cannot make bound components. The block
// components use no ids: a Binding hands each one its block's text.
import QtQuick
import Velmora

// One block of an item's body (HtmlBlocks::split): rich text, a quote, an image, a separator
// or an "ar" element.
Loader {
    id: root

    property htmlBlock block

    // By HtmlBlock::Kind (Rich, Quote, Image, Sep, Ar). Not an index into a list of
    // components: Qt 6.4's compiled QML reads such a list's elements as null.
    sourceComponent: block.kind === 1 ? quoteBlock
                     : block.kind === 2 ? imageBlock
                     : block.kind === 3 ? sepBlock
                     : block.kind === 4 ? arBlock
                     : richBlock

    // The loaded block shows its block's text.
    Binding {
        target: root.item
        property: "blockText"
        value: root.block.text
    }

    Component {
        id: richBlock
        ContentRich {}
    }
    Component {
        id: quoteBlock
        ContentQuote {}
    }
    Component {
        id: imageBlock
        ContentImage {}
    }
    Component {
        id: sepBlock
        ContentSep {}
    }
    Component {
        id: arBlock
        ContentAr {}
    }
}
