pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One page entry: the shuffle icon for page 0, "..." for a gap (-1), else the number in
// Bengali digits; filled with the accent colour when it is the current page.
XInk {
    id: root

    property int thePage
    property int currentPage
    readonly property bool selected: thePage === currentPage
    readonly property color foreground: selected ? ThemeProvider.col.textOnAccent : ThemeProvider.col.text

    signal chosen(int page)

    margins: 5
    borderColor: ThemeProvider.col.accent
    color: selected ? ThemeProvider.col.accent : "transparent"
    button.accessibleSelectable: thePage >= 0
    button.accessibleSelected: selected
    accessibleName: thePage === 0 ? qsTr("এলোমেলো পৃষ্ঠা") : thePage === -1 ? qsTr("পৃষ্ঠায় যান") : qsTr("পৃষ্ঠা %1").arg(Util.tNum(thePage))
    onTapped: chosen(thePage)

    Item {
        implicitWidth: root.thePage === 0 ? icon.width : label.implicitWidth
        implicitHeight: root.thePage === 0 ? icon.height : label.implicitHeight

        MaterialIcon {
            id: icon
            anchors.centerIn: parent
            visible: root.thePage === 0
            icon: "shuffle"
            size: 22
            color: root.foreground
        }
        GetText {
            id: label
            objectName: "pageLabel"
            anchors.centerIn: parent
            visible: root.thePage !== 0
            text: root.thePage === -1 ? "..." : Util.tNum(root.thePage)
            tag: "p"
            align: Text.AlignHCenter
            color: root.foreground
            wrapMode: Text.NoWrap
        }
    }
}
