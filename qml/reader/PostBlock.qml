// No bound component behaviour here: Qt 6.4's Loader cannot make bound components. The block
// components use no ids: a Binding hands each one its block's text.
import QtQuick
import Velmora

// One block of an item's body (HtmlBlocks::split): rich text, a quote, an image, a separator
// or an "ar" element, on its own or in a quote.
Loader {
    id: root

    property htmlBlock block
    // The body's text with its selection and hits, and this block's place in it.
    property BodyTextState bodyText: null
    property int blockIndex: -1
    property int focusedLink: -1
    // The item's highlights and the reading aloud, drawn over the text.
    property ItemMarks itemMarks: null
    property ReadAloud readAloud: null

    // By HtmlBlock::Kind (Rich, Quote, Image, Sep, Ar, QuoteAr). Not an index into a list of
    // components: Qt 6.4's compiled QML reads such a list's elements as null.
    readonly property bool quoted: block.kind === 1 || block.kind === 5
    readonly property bool textual: block.kind !== 2 && block.kind !== 3
    // The text the pointer selects in; null for an image or a separator.
    readonly property TextEdit textItem: root.quoted ? (root.item as ContentQuote)?.textItem ?? null
                                                     : root.item as TextEdit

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
    Binding {
        target: root.item
        property: "bodyText"
        value: root.bodyText
        when: root.textual
    }
    Binding {
        target: root.item
        property: "blockIndex"
        value: root.blockIndex
        when: root.textual
    }
    Binding {
        target: root.item
        property: "focusedLink"
        value: root.focusedLink
        when: root.textual
    }
    Binding {
        target: root.item
        property: "itemMarks"
        value: root.itemMarks
        when: root.textual
    }
    Binding {
        target: root.item
        property: "readAloud"
        value: root.readAloud
        when: root.textual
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
