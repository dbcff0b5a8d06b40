pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The small bar over the body while an item is read aloud: pause or resume, the previous and
// the next sentence, stop, and the rate (0.5× to 2×). Escape stops the reading.
Rectangle {
    id: root

    property ReadAloud readAloud: null
    readonly property bool playing: root.readAloud !== null && root.readAloud.state === ReadAloud.Playing

    objectName: "readAloudBar"
    visible: root.readAloud !== null && root.readAloud.active
    implicitHeight: row.implicitHeight + 8
    implicitWidth: row.implicitWidth + 16
    radius: 6
    color: ThemeProvider.col.backgroundCard
    border.color: ThemeProvider.col.border
    border.width: 1
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("পড়ে শোনানো")

    // Escape belongs to the bar while it has the focus, not to the window's Back.
    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape }
    Keys.onEscapePressed: root.readAloud.stop()

    Row {
        id: row
        x: 8
        y: 4
        spacing: 2

        IconBtn {
            objectName: "readAloudPrevious"
            diameter: 40
            iconName: "skip_previous"
            toolTip: qsTr("আগের বাক্য")
            onClicked: root.readAloud.previous()
        }
        IconBtn {
            objectName: "readAloudPause"
            diameter: 40
            iconName: root.playing ? "pause" : "play_arrow"
            toolTip: root.playing ? qsTr("থামান") : qsTr("আবার শুরু করুন")
            onClicked: root.readAloud.togglePause()
        }
        IconBtn {
            objectName: "readAloudNext"
            diameter: 40
            iconName: "skip_next"
            toolTip: qsTr("পরের বাক্য")
            onClicked: root.readAloud.next()
        }
        IconBtn {
            objectName: "readAloudStop"
            diameter: 40
            iconName: "stop"
            toolTip: qsTr("পড়া বন্ধ করুন")
            onClicked: root.readAloud.stop()
        }
        Slider {
            id: rate
            objectName: "readAloudRate"
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            from: 0.5
            to: 2
            stepSize: 0.25
            snapMode: Slider.SnapAlways
            value: root.readAloud !== null ? root.readAloud.rate : 1
            onMoved: root.readAloud.rate = rate.value
            Accessible.name: qsTr("পড়ার গতি")
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            text: qsTr("%1×").arg(Util.tNum(rate.value.toFixed(2).replace(/0$/, "").replace(/\.0$/, "")))
            color: ThemeProvider.col.text
            font.family: ThemeProvider.appFont
            Accessible.ignored: true
        }
    }
}
