pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The import sheet: the box is filled only by "Paste" (or Ctrl+V) or from a file, chosen or
// dropped on the sheet; "Import" adds every folder of its text as a new folder and closes the
// sheet. A refused text or file leaves it open, the box as it was.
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
    onFileDropped: (file) => root.openFile(file)

    // Starts in the Documents folder (the home folder where there is none), then where the
    // last file came from.
    FileChooser {
        id: openDialog
        objectName: "importOpenDialog"
        title: qsTr("এক্সপোর্ট টেক্সট খুলুন")
        nameFilters: [qsTr("টেক্সট ফাইল (*.txt)"), qsTr("সব ফাইল (*)")]
        folder: root.pageState.documentsFolder
        onChosen: (file) => root.openFile(file)
    }
}
