pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The add-to-folder panel: the item's title, then every folder with a tick where it holds the
// item. It keeps no state: a tap is handed to folderTapped.
Rectangle {
    id: root

    property string title
    // Every folder, and whether each holds the item, in the same order.
    property list<folder> folders
    property list<bool> contains

    signal folderTapped(folder tapped)

    objectName: "componentAddBookmark"
    color: ThemeProvider.col.backgroundCard
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column
        x: 20
        y: 20
        width: root.width - 40
        spacing: 0

        GetText {
            objectName: "addBookmarkTitle"
            width: parent.width
            text: root.title
            tag: "h4"
            weight: Font.Bold
            align: Text.AlignHCenter
        }
        Item {
            width: 1
            height: 10
        }
        Repeater {
            model: root.folders

            FolderTickTile {
                required property int index
                required property folder modelData

                width: column.width
                folder: modelData
                ticked: root.contains[index] === true
                onTapped: root.folderTapped(modelData)
            }
        }
    }
}
