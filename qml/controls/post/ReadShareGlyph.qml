pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// How far an item was read, as a glyph that needs no colour: a ring filled clockwise from
// the top by the share read, or a tick in a circle once it was read to the end. A little
// read and nearly all read look as different as their shares.
Item {
    id: root

    // From 0 to 100.
    property int percent: 0
    property bool finished: false
    property real size: 18
    property color color: "black"

    objectName: "readShareGlyph"
    implicitWidth: size
    implicitHeight: size

    MaterialIcon {
        anchors.centerIn: parent
        visible: root.finished
        icon: "check_circle"
        size: root.size
        color: root.color
    }

    Canvas {
        id: canvas
        objectName: "readShareRing"
        anchors.fill: parent
        visible: !root.finished
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const line = Math.max(1.5, root.size / 10)
            const c = width / 2
            const r = (Math.min(width, height) - line) / 2 - 1
            ctx.strokeStyle = root.color
            ctx.fillStyle = root.color
            ctx.lineWidth = line
            ctx.beginPath()
            ctx.arc(c, c, r, 0, 2 * Math.PI)
            ctx.stroke()
            // At least a sliver, so that a started item never looks unread.
            const share = Math.max(0.04, Math.min(root.percent, 100) / 100)
            ctx.beginPath()
            ctx.moveTo(c, c)
            ctx.arc(c, c, r - line, -Math.PI / 2, -Math.PI / 2 + share * 2 * Math.PI)
            ctx.closePath()
            ctx.fill()
        }
    }

    onPercentChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onSizeChanged: canvas.requestPaint()
}
