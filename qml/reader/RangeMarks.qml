pragma ComponentBehavior: Bound
import QtQuick

// Rectangles over runs of a TextEdit's text, one per line a run covers: the hits of a find,
// the current hit and the focused link. Made only for the runs of this block, which are few.
Item {
    id: root

    required property TextEdit textItem
    // Runs as {start, end} offsets in the text.
    property var ranges: []
    property color fill: "transparent"
    property color outline: "transparent"
    property real outlineWidth: 0
    // A 2 px line along the foot of each rectangle (a highlight's); transparent for none.
    property color footLine: "transparent"

    // A rectangle per line of each run, from the places Qt gives its characters.
    function rectsOf(runs: var, width: real): var {
        const out = []
        const edit = root.textItem
        for (const run of runs) {
            if (run.end > edit.length)
                continue // the text is not set yet
            let line = null
            for (let at = run.start; at < run.end; ++at) {
                const here = edit.positionToRectangle(at)
                const next = edit.positionToRectangle(at + 1)
                const left = Math.min(here.x, next.y === here.y ? next.x : here.x)
                const right = next.y === here.y ? Math.max(here.x, next.x) : width
                if (line !== null && line.y === here.y) {
                    line.x1 = Math.min(line.x1, left)
                    line.x2 = Math.max(line.x2, right)
                } else {
                    line = { x1: left, x2: right, y: here.y, h: here.height }
                    out.push(line)
                }
            }
        }
        return out
    }

    anchors.fill: parent
    // Laid out anew with the text's width and height.
    readonly property var rects: root.textItem.length > 0 && root.textItem.contentHeight > 0
                                 ? root.rectsOf(root.ranges, root.textItem.width) : []

    Repeater {
        model: root.rects

        Rectangle {
            required property var modelData
            x: modelData.x1 - root.outlineWidth
            y: modelData.y
            width: Math.max(2, modelData.x2 - modelData.x1) + 2 * root.outlineWidth
            height: modelData.h
            radius: 2
            color: root.fill
            border.color: root.outline
            border.width: root.outlineWidth

            Rectangle {
                visible: root.footLine.a > 0
                x: 0
                y: parent.height - 2
                width: parent.width
                height: 2
                color: root.footLine
            }
        }
    }
}
