pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A spinning circular progress indicator with an optional track.
Item {
    id: root

    property color color: ThemeProvider.col.accent
    property color trackColor: "transparent"
    property real lineWidth: 4
    property bool running: visible

    implicitWidth: 36
    implicitHeight: 36
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("লোড হচ্ছে")

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = (Math.min(width, height) - root.lineWidth) / 2
            ctx.lineWidth = root.lineWidth
            ctx.lineCap = "round"
            if (root.trackColor.a > 0) {
                ctx.strokeStyle = root.trackColor
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                ctx.stroke()
            }
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 1.5 * Math.PI)
            ctx.stroke()
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running
        }
    }

    onColorChanged: canvas.requestPaint()
    onTrackColorChanged: canvas.requestPaint()
}
