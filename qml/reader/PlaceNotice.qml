pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// Says that the reader went back to the place reached before, and offers the top instead.
// It hides by itself after a while, or when either button is pressed.
Rectangle {
    id: root

    property int durationMs: 10000

    signal startFromTop()

    function show(percent: int) {
        label.text = qsTr("যেখানে থেমেছিলেন সেখান থেকে, %1% পড়া হয়েছে।").arg(Util.tNum(percent))
        visible = true
        timer.restart()
    }
    function hide() {
        visible = false
        timer.stop()
    }

    objectName: "placeNotice"
    visible: false
    // As wide as its content, up to the window's width less a margin.
    readonly property real widest: parent ? Math.min(parent.width - 32, 760) : 480

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: ThemeProvider.col.accent
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    Row {
        id: row
        x: 16
        y: 8
        spacing: 8

        GetText {
            id: label
            objectName: "placeNoticeText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.widest - 32 - topButton.implicitWidth - closeButton.implicitWidth - 16)
            tag: "p"
            color: ThemeProvider.col.textOnAccent
        }
        Button {
            id: topButton
            objectName: "placeNoticeTop"
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: qsTr("শুরু থেকে পড়ুন")
            palette.buttonText: ThemeProvider.col.textOnAccent
            onClicked: {
                root.hide()
                root.startFromTop()
            }
        }
        IconBtn {
            id: closeButton
            objectName: "placeNoticeClose"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "close"
            iconColor: ThemeProvider.col.textOnAccent
            toolTip: qsTr("বন্ধ করুন")
            onClicked: root.hide()
        }
    }

    Timer {
        id: timer
        interval: root.durationMs
        onTriggered: root.visible = false
    }
}
