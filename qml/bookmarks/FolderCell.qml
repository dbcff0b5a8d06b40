pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One cell of the bookmarks grid: the folder's card and, while it is open and no select mode
// is on, its items newest first, numbered from the count down to 1. The card shows a tick box
// in a select mode, else the folder icon, and an arrow: up while open, down otherwise.
Column {
    id: root

    required property folder folder
    property bool selectMode: false
    property bool ticked: false

    signal tapped()
    signal longPressed()
    signal itemTapped(folderItem item)
    signal itemLongPressed(folderItem item)

    readonly property bool showsItems: folder.isExpanded && !selectMode

    objectName: "folderCell_" + folder.name
    spacing: 0

    XCardTile {
        id: card
        objectName: "folderCard"
        width: root.width
        color: ThemeProvider.col.backgroundCard
        titleText: root.folder.name
        titleTag: "p"
        titleWeight: Font.Medium
        leadingIcon: root.selectMode ? (root.ticked ? "check_box" : "check_box_outline_blank") : "folder"
        leadingIconColor: root.folder.color
        trailingIcon: root.showsItems ? "keyboard_arrow_up" : "keyboard_arrow_down"
        trailingIconColor: root.folder.color
        onTapped: root.tapped()
        onLongTapped: root.longPressed()
    }

    Column {
        objectName: "folderItems"
        visible: root.showsItems
        x: 10
        width: root.width - 20
        spacing: 5

        Repeater {
            model: root.showsItems ? root.folder.items : []

            XTile {
                required property int index
                required property folderItem modelData

                objectName: "folderItem_" + index
                width: parent.width
                leadingText: Util.tNum(root.folder.items.length - index)
                leadingTextTag: "p2"
                title: DisplayText.ltr(modelData.postTitle)
                titleTag: "p"
                subtitle: modelData.authorName
                subtitleTag: "p3"
                subtitleColor: ThemeProvider.col.link
                onTapped: root.itemTapped(modelData)
                onLongTapped: root.itemLongPressed(modelData)
            }
        }
        XTile {
            objectName: "folderEmpty"
            visible: root.folder.items.length === 0
            width: parent.width
            title: qsTr("এই ফোল্ডারে এখনো কোন আইটেম এড করা হয় নি!")
            titleTag: "p"
            titleAlign: Text.AlignHCenter
            focusPolicy: Qt.NoFocus
        }
    }
}
