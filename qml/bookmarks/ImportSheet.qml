pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Velmora

// The import sheet: the box is filled only by "Paste" or from a file; "Import" adds every
// folder of its text as a new folder and closes the sheet. A refused text leaves it open.
ImportExportModal {
    id: root

    // The screen's state: the clipboard, the file and the store.
    required property PageBookmarksState pageState
    readonly property alias openDialog: openDialog

    function pasteText() {
        const pasted = root.pageState.paste()
        if (pasted !== "")
            root.text = pasted
    }
    function openFile(url: url) {
        const read = root.pageState.openFile(url)
        if (read !== "")
            root.text = read
    }

    objectName: "importSheet"
    isExport: false
    title: qsTr("Import Bookmarks")
    description: qsTr("Paste your saved export text, then click Import...")
    actionText: qsTr("Import")

    onAboutToShow: root.text = ""
    onPaste: root.pasteText()
    onAction: root.pageState.ops.importText(root.text, () => root.close())
    onFileAction: openDialog.open()

    FileDialog {
        id: openDialog
        objectName: "importOpenDialog"
        title: qsTr("Open an export text")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Text files (*.txt)"), qsTr("All files (*)")]
        currentFolder: root.pageState.documentsFolder
        onAccepted: root.openFile(selectedFile)
    }
}
