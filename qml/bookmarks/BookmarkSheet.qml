pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The add-to-folder sheet of the reader. The first build of every opening asks afresh for the
// item's folders and shows a progress indicator meanwhile, so that the ticks of another item
// never show; later builds follow the bookmark provider. A tap on a folder puts the item in or
// takes it out and leaves the sheet open; only the usual dismissal closes it.
BottomSheet {
    id: root

    // The Post being read.
    property var post
    // Whether this opening has asked for the item's folders; false while closed.
    property bool loadedOnce: false
    // "loading", "folders" or "empty"; empty while closed.
    property string mode

    function build() {
        if (!BookmarkProvider.hasAddBookmarkData || !loadedOnce) {
            loadedOnce = true
            mode = "loading"
            // The answer may come before this returns; the rebuild it causes then stands.
            BookmarkProvider.requestAddBookmarkData(post.ID)
        } else if (BookmarkProvider.addBookmarkData.postId !== post.ID) {
            // A notice before this item's answer (a listing reload, say) keeps the indicator.
            mode = "loading"
        } else if (BookmarkProvider.addBookmarkData.folders.length > 0) {
            mode = "folders"
        } else {
            mode = "empty"
        }
    }

    objectName: "bookmarkSheet"
    minimumHeight: 100

    Item {
        width: parent.width
        implicitHeight: root.mode === "folders" ? panel.implicitHeight
                        : root.mode === "empty" ? demo.implicitHeight : 100

        LoadingCenter {
            objectName: "bookmarkSheetLoading"
            anchors.centerIn: parent
            visible: root.mode === "loading"
        }
        ComponentAddBookmark {
            id: panel
            width: parent.width
            visible: root.mode === "folders"
            title: root.post ? root.post.postTitle : ""
            folders: root.mode === "folders" ? BookmarkProvider.addBookmarkData.folders : []
            contains: root.mode === "folders" ? BookmarkProvider.addBookmarkData.contains : []
            onFolderTapped: (folder) => BookmarkProvider.toggle(folder, root.post.ID)
        }
        DemoFolderInsertAskUI {
            id: demo
            width: parent.width
            visible: root.mode === "empty"
            margin: 20
            postId: root.post ? root.post.ID : -1
        }
    }

    // Follows the provider from the first build of an opening until the sheet closes.
    Connections {
        target: BookmarkProvider
        enabled: root.loadedOnce
        function onChanged() { root.build() }
    }

    onAboutToShow: build()
    onClosed: {
        loadedOnce = false
        mode = ""
    }
}
