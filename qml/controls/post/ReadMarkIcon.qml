pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// An item's read mark: a tick in a circle once it was read to the end, a ring filled by the
// share read while it is started (with how far, quietly, when showPercent is on). The two shapes
// differ, so the mark reads the same in every palette and without colour. An unread item has
// no mark and the mark takes no room. A screen reader reads the mark's label.
Item {
    id: root

    property alias postId: readMark.postId
    property real size: 18
    property bool showPercent: true
    property color color: ThemeProvider.col.link
    readonly property int mark: readMark.mark
    readonly property string label: readMark.label

    objectName: "readMarkIcon"
    visible: readMark.mark !== ReadingLog.Mark.Unread
    implicitWidth: visible ? row.implicitWidth : 0
    implicitHeight: visible ? Math.max(root.size, row.implicitHeight) : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label
    ToolTip.visible: hover.hovered && root.label !== ""
    ToolTip.text: root.label
    ToolTip.delay: 600

    ReadMark {
        id: readMark
    }

    HoverHandler {
        id: hover
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        ReadShareGlyph {
            objectName: "readMarkGlyph"
            anchors.verticalCenter: parent.verticalCenter
            finished: readMark.mark === ReadingLog.Mark.Finished
            percent: readMark.percent
            size: root.size
            color: root.color
        }
        GetText {
            objectName: "readMarkPercent"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showPercent && readMark.mark === ReadingLog.Mark.Started
            text: qsTr("%1%").arg(Util.tNum(readMark.percent))
            tag: "p3"
            color: root.color
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
}
