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
    // On: the rectangles blink for a second (the mark the reader was opened at). Each time it
    // turns on, or the marks are made with it on, the blink starts (once while it runs).
    property bool flashes: false
    readonly property alias flashing: flash.running
    // How many times the blink has started.
    property int flashCount: 0

    // The blink has run to its end.
    signal flashed()

    function startFlash() {
        if (!root.flashes || flash.running)
            return
        ++root.flashCount
        flash.restart()
    }

    // A rectangle per line of each run, from the places Qt gives its characters: each line's
    // end is looked for by halving, so that a long run asks for a few places per line, not two
    // per character.
    function rectsOf(runs: var, width: real): var {
        const out = []
        const edit = root.textItem
        for (const run of runs) {
            if (run.end > edit.length)
                continue // the text is not set yet
            let at = run.start
            while (at < run.end) {
                const here = edit.positionToRectangle(at)
                // The last place of the run on this line: `last` is on it, `beyond` is not.
                let last = at
                let beyond = run.end + 1
                if (edit.positionToRectangle(run.end).y === here.y)
                    last = run.end
                while (beyond - last > 1 && last < run.end) {
                    const middle = Math.floor((last + beyond) / 2)
                    if (edit.positionToRectangle(middle).y === here.y)
                        last = middle
                    else
                        beyond = middle
                }
                const end = edit.positionToRectangle(last)
                const wraps = last < run.end
                out.push({ x1: Math.min(here.x, end.x), x2: wraps ? width : Math.max(here.x, end.x),
                           y: here.y, h: here.height })
                at = wraps ? last + 1 : run.end
            }
        }
        return out
    }

    anchors.fill: parent
    onFlashesChanged: root.startFlash()
    Component.onCompleted: root.startFlash()

    SequentialAnimation {
        id: flash
        loops: 2
        onStopped: root.opacity = 1
        onFinished: root.flashed()
        NumberAnimation {
            target: root
            property: "opacity"
            to: 0.15
            duration: 250
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: root
            property: "opacity"
            to: 1
            duration: 250
            easing.type: Easing.InOutQuad
        }
    }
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
