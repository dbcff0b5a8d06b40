pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A block quote: a 1-pixel rule in the accent colour on its left, 5 around, 10 inside.
Item {
    id: root

    property string blockText

    objectName: "contentQuote"
    implicitHeight: quoteText.implicitHeight + 10

    Rectangle {
        objectName: "quoteRule"
        x: 5
        y: 5
        width: 1
        height: quoteText.height
        color: ThemeProvider.col.accent
    }
    ContentRich {
        id: quoteText
        x: 5 + 10
        y: 5
        width: Math.max(0, root.width - 10 - 20)
        blockText: root.blockText
    }
}
