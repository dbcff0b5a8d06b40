pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Short messages over the whole interface: green with white text, gone after their time.
Item {
    id: root
    z: 1000 // above the dialogs and their dimming in the overlay layer

    function show(text: string, durationMs: int) {
        label.text = text
        hideTimer.interval = durationMs > 0 ? durationMs : 2000
        bubble.opacity = 1
        hideTimer.restart()
    }

    Connections {
        target: Toast
        function onRequested(text: string, durationMs: int) { root.show(text, durationMs) }
    }

    Rectangle {
        id: bubble
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        width: Math.min(label.implicitWidth + 32, root.width - 40)
        height: label.implicitHeight + 16
        radius: height / 2
        color: "#33af7f"
        opacity: 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Text {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 72)
            color: "white"
            font.family: "NotoSans"
            font.pixelSize: 14
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Timer {
        id: hideTimer
        onTriggered: bubble.opacity = 0
    }
}
