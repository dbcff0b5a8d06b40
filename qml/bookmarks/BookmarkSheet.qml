pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The add-to-folder sheet of the reader: a progress indicator until the item's folders are
// there, then every folder with a tick where it holds the item, or the demo-folder panel when
// there is no folder, or why the folders could not be had, with Retry (BookmarkSheetState
// says which). A tap on a folder puts the item in or
// takes it out and leaves the sheet open; only the usual dismissal closes it. "Add Folder"
// opens the folder editor and the sheet comes back, new folder listed, once the editor closes.
BottomSheet {
    id: root

    // The Post being read.
    required property post post
    readonly property alias mode: sheetState.mode
    readonly property bool showsFolders: mode === BookmarkSheetState.Mode.folders

    // Closes the sheet for the folder editor, which opens it again when it closes.
    function createFolder(): void {
        root.close()
        XRoute.open("/create-folder", { returnSheet: root })
    }

    objectName: "bookmarkSheet"
    PopupAccess.name: qsTr("বুকমার্ক ফোল্ডারে এড করুন")
    minimumHeight: 100

    BookmarkSheetState {
        id: sheetState
        postId: root.post.ID
    }

    Item {
        width: parent.width
        implicitHeight: root.showsFolders ? panel.implicitHeight
                        : root.mode === BookmarkSheetState.Mode.empty ? demo.implicitHeight
                        : root.mode === BookmarkSheetState.Mode.failed ? failure.implicitHeight + 40 : 100

        LoadingCenter {
            objectName: "bookmarkSheetLoading"
            anchors.centerIn: parent
            visible: root.mode === BookmarkSheetState.Mode.loading
        }
        ComponentAddBookmark {
            id: panel
            width: parent.width
            visible: root.showsFolders
            title: DisplayText.ltr(root.post.postTitle)
            folders: root.showsFolders ? BookmarkProvider.addBookmarkData.folders : []
            contains: root.showsFolders ? BookmarkProvider.addBookmarkData.contains : []
            onFolderTapped: (folder) => BookmarkProvider.toggle(folder, root.post.ID)
        }
        LoadError {
            id: failure
            anchors.centerIn: parent
            width: parent.width - 40
            visible: root.mode === BookmarkSheetState.Mode.failed
            name: "bookmarkSheetError"
            message: sheetState.error
            onRetry: sheetState.retry()
        }
        DemoFolderInsertAskUI {
            id: demo
            width: parent.width
            visible: root.mode === BookmarkSheetState.Mode.empty
            margin: 20
            postId: root.post.ID
        }
    }
    XTile {
        objectName: "bookmarkSheetNewFolder"
        visible: root.showsFolders || root.mode === BookmarkSheetState.Mode.empty
        x: 20
        width: parent.width - 40
        title: qsTr("Add Folder")
        leadingIcon: "create_new_folder"
        leadingIconColor: ThemeProvider.col.link
        onTapped: root.createFolder()
    }
    Item {
        visible: root.showsFolders || root.mode === BookmarkSheetState.Mode.empty
        width: 1
        height: 20
    }

    onAboutToShow: sheetState.opening()
    onClosed: sheetState.closed()
}
