pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// What a text block draws over its text: its highlights (a wash under the text with a line
// along its foot, in the mark's colour), the find's hits (a wash), the current hit (an
// outline), the sentence being read aloud (an outline) and the link with the keyboard focus
// (the focus ring). Each layer is made only while the block has something for it: most blocks
// of an item never do, and a row opens faster without them (a repeater of one or none, as
// Qt 6.4 makes no bound component in a Loader).
Item {
    id: root

    required property TextEdit textItem
    required property BodyTextState bodyText
    required property int blockIndex
    property int focusedLink: -1
    property ItemMarks itemMarks: null
    property ReadAloud readAloud: null

    readonly property bool finding: root.bodyText !== null && root.bodyText.hitCount > 0
    readonly property var hits: root.finding ? root.bodyText.hitsIn(root.blockIndex) : []
    readonly property var current: root.finding && root.bodyText.currentHit >= 0
                                   ? root.bodyText.currentHitIn(root.blockIndex) : ({})
    // Read again whenever the item's marks change.
    readonly property var marks: root.itemMarks !== null && root.itemMarks.count > 0
                                 ? root.itemMarks.marksIn(root.blockIndex) : []
    readonly property var spoken: root.readAloud !== null && root.readAloud.active
                                  && root.readAloud.sentenceBlock <= root.blockIndex
                                  && root.readAloud.sentenceStart >= 0
                                  ? root.readAloud.sentenceIn(root.blockIndex) : ({})
    readonly property var links: root.focusedLink >= 0 && root.bodyText !== null
                                 ? root.bodyText.linksIn(root.blockIndex) : []

    anchors.fill: textItem
    // Beneath the text; the blocks' documents paint no background of their own.
    z: -1

    Repeater {
        model: root.marks

        RangeMarks {
            required property var modelData
            objectName: "highlightMark"
            textItem: root.textItem
            ranges: [modelData]
            fill: ThemeProvider.col.markFill(modelData.colour)
            footLine: ThemeProvider.col.markLine(modelData.colour)
            flashes: root.itemMarks !== null && root.itemMarks.flashMark !== 0 && root.itemMarks.flashMark === modelData.id
            // Shown once: rows made later draw the mark as it is.
            onFlashed: root.itemMarks.flashMark = 0
        }
    }
    Repeater {
        model: root.hits.length > 0 ? 1 : 0

        RangeMarks {
            objectName: "hitMarks"
            textItem: root.textItem
            ranges: root.hits
            fill: ThemeProvider.col.hit
        }
    }
    Repeater {
        model: root.current.start !== undefined ? 1 : 0

        RangeMarks {
            objectName: "currentHitMark"
            textItem: root.textItem
            ranges: [root.current]
            outline: ThemeProvider.col.hitCurrent
            outlineWidth: 2
        }
    }
    Repeater {
        model: root.spoken.start !== undefined ? 1 : 0

        RangeMarks {
            objectName: "sentenceMark"
            textItem: root.textItem
            ranges: [root.spoken]
            outline: ThemeProvider.col.focusRing
            outlineWidth: 2
        }
    }
    Repeater {
        model: root.focusedLink >= 0 && root.focusedLink < root.links.length ? 1 : 0

        RangeMarks {
            objectName: "linkFocusRing"
            textItem: root.textItem
            ranges: [root.links[root.focusedLink]]
            outline: ThemeProvider.col.focusRing
            outlineWidth: 2
        }
    }
}
