pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// One cell of the bookmarks grid: the folder's card and, while it is open and no select mode
// is on, its items newest first, numbered from the count down to 1. The card shows a tick box
// in a select mode, else the folder icon, an arrow (up while open, down otherwise) and an edit
// button. Outside a select mode the right button, the Menu key and Shift+F10 offer what a long
// press does and more: edit, export or delete the folder; open or remove an item.
Column {
    id: root

    required property folder folder
    property bool selectMode: false
    property bool ticked: false

    signal tapped()
    signal longPressed()
    signal itemTapped(folderItem item)
    signal itemLongPressed(folderItem item)
    signal exportRequested()
    // `ring`: asked from the keyboard, so that the focus ring goes on with the focus.
    signal deleteRequested(bool ring)

    readonly property bool showsItems: folder.isExpanded && !selectMode
    // The folder's header, the card's focus stop.
    readonly property XTile header: card.tile

    objectName: "folderCell_" + folder.name
    spacing: 0

    Item {
        width: root.width
        height: card.height
        Keys.onPressed: (event) => folderMenu.handleKey(event)

        XCardTile {
            id: card
            objectName: "folderCard"
            width: root.width
            // Room for the edit button after the arrow.
            tile.rightPadding: root.selectMode ? 16 : 16 + edit.width
            color: ThemeProvider.col.backgroundCard
            titleText: root.folder.name
            titleTag: "p"
            titleWeight: Font.Medium
            leadingIcon: root.selectMode ? (root.ticked ? "check_box" : "check_box_outline_blank") : "folder"
            leadingIconColor: root.folder.color
            trailingIcon: root.showsItems ? "keyboard_arrow_up" : "keyboard_arrow_down"
            trailingIconColor: root.folder.color
            // Open (its items shown) or ticked in the select mode.
            tile.accessibleCheckable: true
            tile.accessibleChecked: root.selectMode ? root.ticked : root.showsItems
            onTapped: root.tapped()
            onLongTapped: root.longPressed()
        }
        ContextMenuArea {
            id: folderMenu
            objectName: "folderMenuArea"
            enabled: !root.selectMode
            menu: ContextMenu {
                MenuItem {
                    objectName: "folderMenuEdit"
                    text: qsTr("এডিট")
                    onTriggered: root.longPressed()
                }
                MenuItem {
                    objectName: "folderMenuExport"
                    text: qsTr("এক্সপোর্ট")
                    onTriggered: root.exportRequested()
                }
                MenuItem {
                    objectName: "folderMenuDelete"
                    text: qsTr("ডিলিট")
                    onTriggered: root.deleteRequested(folderMenu.openedByKeys)
                }
            }
        }
        IconBtn {
            id: edit
            objectName: "folderEdit"
            visible: !root.selectMode
            anchors.right: card.right
            anchors.rightMargin: 8
            anchors.verticalCenter: card.verticalCenter
            diameter: 40
            iconSize: 20
            iconName: "edit"
            iconColor: root.folder.color
            toolTip: qsTr("ফোল্ডার এডিট করুন")
            onClicked: root.longPressed()
        }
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
                id: itemTile
                required property int index
                required property folderItem modelData
                readonly property alias menuArea: itemMenu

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
                Keys.onPressed: (event) => itemMenu.handleKey(event)

                ContextMenuArea {
                    id: itemMenu
                    menu: ContextMenu {
                        MenuItem {
                            objectName: "itemMenuOpen"
                            text: qsTr("খুলুন")
                            onTriggered: root.itemTapped(itemTile.modelData)
                        }
                        MenuItem {
                            objectName: "itemMenuRemove"
                            text: qsTr("রিমোভ করুন")
                            onTriggered: root.itemLongPressed(itemTile.modelData)
                        }
                    }
                }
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
