pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A snack bar: the message in style "p" on the accent colour, for four seconds.
// The window's host calls show() for Util.snackRequested.
Rectangle {
    id: root

    property int durationMs: 4000
    property alias message: label.text

    function show(text: string) {
        label.text = text
        visible = true
        timer.restart()
    }

    visible: false
    implicitWidth: 344
    implicitHeight: Math.max(48, label.implicitHeight + 28)
    color: ThemeProvider.col.accent
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    GetText {
        id: label
        objectName: "snackText"
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: parent.width - 32
        tag: "p"
        color: ThemeProvider.col.textOnAccent
    }

    Timer {
        id: timer
        interval: root.durationMs
        onTriggered: root.visible = false
    }

    TapHandler {
        onTapped: root.visible = false
    }
}
