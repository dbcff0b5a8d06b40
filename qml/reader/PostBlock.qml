// No bound component behaviour here: Qt 6.4's Loader cannot make bound components. The block
// components use no ids: a Binding hands each one its block's text.
import QtQuick
import Velmora

// One block of an item's body (HtmlBlocks::split): rich text, a quote, an image, a separator
// or an "ar" element, on its own or in a quote.
Loader {
    id: root

    property htmlBlock block

    // By HtmlBlock::Kind (Rich, Quote, Image, Sep, Ar, QuoteAr). Not an index into a list of
    // components: Qt 6.4's compiled QML reads such a list's elements as null.
    readonly property bool quoted: block.kind === 1 || block.kind === 5

    sourceComponent: quoted ? quoteBlock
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
    // A quote's block also learns whether it holds an "ar" element and where its bar goes on.
    Binding {
        target: root.item
        property: "isAr"
        value: root.block.kind === 5
        when: root.quoted
    }
    Binding {
        target: root.item
        property: "quoteAbove"
        value: root.block.quoteAbove
        when: root.quoted
    }
    Binding {
        target: root.item
        property: "quoteBelow"
        value: root.block.quoteBelow
        when: root.quoted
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
