pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// What a text block draws over its text: the find's hits (a translucent wash), the current
// hit (an outline) and the link with the keyboard focus (the focus ring).
Item {
    id: root

    required property TextEdit textItem
    required property BodyTextState bodyText
    required property int blockIndex
    property int focusedLink: -1

    readonly property bool finding: root.bodyText !== null && root.bodyText.hitCount > 0
    readonly property var hits: root.finding ? root.bodyText.hitsIn(root.blockIndex) : []
    readonly property var current: root.finding && root.bodyText.currentHit >= 0
                                   ? root.bodyText.currentHitIn(root.blockIndex) : ({})
    readonly property var links: root.focusedLink >= 0 && root.bodyText !== null
                                 ? root.bodyText.linksIn(root.blockIndex) : []

    anchors.fill: textItem
    // Over the text: a rich TextEdit paints its document's background (the style sheet's page
    // colour) over anything beneath it. The washes are translucent, so the text shows through.
    z: 1

    RangeMarks {
        objectName: "hitMarks"
        textItem: root.textItem
        ranges: root.hits
        fill: ThemeProvider.col.hit
    }
    RangeMarks {
        objectName: "currentHitMark"
        textItem: root.textItem
        ranges: root.current.start !== undefined ? [root.current] : []
        outline: ThemeProvider.col.hitCurrent
        outlineWidth: 2
    }
    RangeMarks {
        objectName: "linkFocusRing"
        textItem: root.textItem
        ranges: root.focusedLink >= 0 && root.focusedLink < root.links.length ? [root.links[root.focusedLink]] : []
        outline: ThemeProvider.col.focusRing
        outlineWidth: 2
    }
}
