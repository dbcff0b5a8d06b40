// No bound component behaviour here: Qt 6.4's Loader cannot make bound components. The
// content components use no ids: a Binding hands the loaded one its text.
import QtQuick
import Velmora

// A block quote: a 1-pixel rule in the accent colour on its left, 5 around, 10 inside. Its
// content is rich text, or the text of an "ar" element standing in the quote. A quote drawn
// as several blocks has one bar: the rule runs on into the block above and below.
Item {
    id: root

    property string blockText
    property bool isAr: false
    property bool quoteAbove: false
    property bool quoteBelow: false
    property BodyTextState bodyText: null
    property int blockIndex: -1
    property int focusedLink: -1
    property ItemMarks itemMarks: null
    property ReadAloud readAloud: null
    // The text inside, for the body's pointer and keys.
    readonly property TextEdit textItem: content.item as TextEdit

    objectName: "contentQuote"
    implicitHeight: content.implicitHeight + 10
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("উদ্ধৃতি")

    Rectangle {
        objectName: "quoteRule"
        x: 5
        y: root.quoteAbove ? 0 : 5
        width: 1
        height: Math.max(0, root.height - y - (root.quoteBelow ? 0 : 5))
        color: ThemeProvider.col.accent
    }
    Loader {
        id: content
        x: 5 + 10
        y: 5
        width: Math.max(0, root.width - 10 - 20)
        sourceComponent: root.isAr ? arText : richText
    }
    Binding {
        target: content.item
        property: "blockText"
        value: root.blockText
    }
    Binding {
        target: content.item
        property: "bodyText"
        value: root.bodyText
    }
    Binding {
        target: content.item
        property: "blockIndex"
        value: root.blockIndex
    }
    Binding {
        target: content.item
        property: "focusedLink"
        value: root.focusedLink
    }
    Binding {
        target: content.item
        property: "itemMarks"
        value: root.itemMarks
    }
    Binding {
        target: content.item
        property: "readAloud"
        value: root.readAloud
    }
    Component {
        id: richText
        ContentRich {}
    }
    Component {
        id: arText
        ContentAr {}
    }
}
