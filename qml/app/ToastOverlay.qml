pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Short messages over the whole interface: green with white text, gone after their time. An
// error carries a warning sign before its text (and is read out as one), and the time the core
// gives errors is longer.
Item {
    id: root
    z: 1000 // above the dialogs and their dimming in the overlay layer
    // The toasts are no target of the pointer: a modal dialog's overlay holds back a wheel
    // event whose topmost item is outside the dialog, so a layer over the whole window would
    // stop every dialog and sheet scrolling by the wheel. Clipping makes the empty mask hold
    // for the bubble as well.
    clip: true
    containmentMask: QtObject {
        function contains(point: point): bool {
            return false
        }
    }

    property bool isError: false
    // How long the toast on show stays.
    readonly property alias durationMs: hideTimer.interval

    function show(text: string, durationMs: int, error: bool) {
        label.text = text
        root.isError = error
        hideTimer.interval = durationMs > 0 ? durationMs : 2000
        bubble.opacity = 1
        hideTimer.restart()
    }

    Connections {
        target: Toast
        function onRequested(text: string, durationMs: int) { root.show(text, durationMs, false) }
        // Right after the same toast's requested().
        function onErrorRequested(text: string, durationMs: int) { root.show(text, durationMs, true) }
    }

    Rectangle {
        id: bubble
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        width: Math.min(content.implicitWidth + 32, root.width - 40)
        height: content.implicitHeight + 16
        radius: height / 2
        color: "#33af7f"
        opacity: 0
        visible: opacity > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.isError ? qsTr("Error: %1").arg(label.text) : label.text
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8

            MaterialIcon {
                objectName: "toastErrorIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isError
                icon: "warning"
                size: 20
                color: "white"
            }
            Text {
                id: label
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 72 - (root.isError ? 28 : 0))
                color: "white"
                font.family: "NotoSans"
                font.pixelSize: 14
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    Timer {
        id: hideTimer
        onTriggered: bubble.opacity = 0
    }
}
