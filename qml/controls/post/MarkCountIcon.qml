pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// How many highlights and notes an item has: a small marker glyph with the number in Bengali
// digits. An item without marks shows nothing and takes no room. A screen reader reads the
// count in words ("৩টি হাইলাইট"), which the tool tip also shows.
Item {
    id: root

    property alias postId: markCount.postId
    property real size: 16
    property color color: ThemeProvider.col.link
    readonly property int count: markCount.count
    readonly property string label: markCount.label

    objectName: "markCountIcon"
    visible: markCount.count > 0
    implicitWidth: visible ? row.implicitWidth : 0
    implicitHeight: visible ? Math.max(root.size, row.implicitHeight) : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label
    ToolTip.visible: hover.hovered && root.label !== ""
    ToolTip.text: root.label
    ToolTip.delay: 600

    MarkCount {
        id: markCount
    }

    HoverHandler {
        id: hover
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: "border_color"
            size: root.size
            color: root.color
        }
        GetText {
            objectName: "markCountNumber"
            anchors.verticalCenter: parent.verticalCenter
            text: markCount.number
            tag: "p3"
            color: root.color
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
}
