pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Where the keyboard focus goes on the bookmarks screen when its listing is shown anew, which
// makes every folder card anew: back to the header of a folder opened or closed from it; after
// a folder deleted from its own menu, to the folder that takes its place (the one above when it
// was the last), or to `emptyTarget` when none is left; after a Cancel of that question, back
// to the folder whose menu was used. The ring shows when keys asked.
QtObject {
    id: root

    // The folder cards (FolderCell), in listing order.
    required property Repeater cells
    // The question asked before folders are deleted.
    required property DialogConfirm dialog
    required property PageBookmarksState pageState
    // What takes the focus once no folder is left.
    property Item emptyTarget: null

    // The folder to focus (-1 for none) and, once it is deleted, the place it had.
    property real folderId: -1
    property int deletedIndex: -1
    property int askedIndex: -1
    property bool ring: false
    // A deletion from a folder's menu is being asked, and whether it has been done.
    property bool asking: false
    property bool deleted: false

    // The folder's header once the next listing shows.
    function keepOn(folderId: real, ring: bool) {
        root.folderId = folderId
        root.deletedIndex = -1
        root.ring = ring
    }
    // Asks whether to delete `folder` alone; where the focus goes follows the answer.
    function askDelete(folder: folder, ring: bool) {
        root.keepOn(folder.id, ring)
        root.askedIndex = root.indexOf(folder.id)
        root.asking = true
        root.deleted = false
        root.pageState.askDeleteFolder(folder)
    }
    function indexOf(folderId: real): int {
        for (let i = 0; i < root.cells.count; ++i) {
            const cell = root.cells.itemAt(i) as FolderCell
            if (cell !== null && cell.folder.id === folderId)
                return i
        }
        return -1
    }
    function questionClosed() {
        if (!root.asking)
            return
        root.asking = false
        if (root.deleted)
            root.deletedIndex = Math.max(0, root.askedIndex)
        root.settle()
    }
    // Gives the focus where it was meant to go, once the listing shows what the change made.
    function settle() {
        if (root.folderId < 0 || root.asking)
            return
        const at = root.indexOf(root.folderId)
        // Until the listing shows the change: the deleted folder still listed, the one opened
        // or closed not yet listed anew.
        if ((root.deletedIndex >= 0) === (at >= 0))
            return
        root.folderId = -1
        const count = root.cells.count
        const index = at >= 0 ? at : Math.min(root.deletedIndex, count - 1)
        const cell = count > 0 ? root.cells.itemAt(index) as FolderCell : null
        Util.giveFocus(cell !== null ? cell.header : root.emptyTarget, root.ring)
    }

    // The cards are made anew with each listing.
    readonly property Connections listing: Connections {
        target: BookmarkProvider
        function onFoldersChanged() { Qt.callLater(root.settle) } // qmllint disable type
    }
    readonly property Connections answers: Connections {
        target: root.pageState
        function onFoldersDeleted() { root.deleted = root.asking }
    }
    readonly property Connections question: Connections {
        target: root.dialog
        function onClosed() { Qt.callLater(root.questionClosed) } // qmllint disable type
    }
}
