pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The export sheet: the export text to copy, or to save as a UTF-8 text file. It stays open
// after copying or saving.
ImportExportModal {
    id: root

    // The screen's state, which writes the file.
    required property PageBookmarksState pageState
    readonly property alias saveDialog: saveDialog

    function openWith(exportText: string) {
        root.text = exportText
        root.open()
    }

    objectName: "exportSheet"
    isExport: true
    title: qsTr("Export Bookmarks")
    description: qsTr("Copy and save this whole text somewhere! Don't edit this manually, unless you know what you are doing! :)")
    actionText: qsTr("Copy")

    onAction: Util.copyToCB(root.text, "", qsTr("Copied!"))
    onFileAction: {
        saveDialog.fileName = "bookmarks.txt"
        saveDialog.open()
    }

    // Starts in the Documents folder (the home folder where there is none), then where the
    // last file went.
    FileChooser {
        id: saveDialog
        objectName: "exportSaveDialog"
        title: qsTr("এক্সপোর্ট টেক্সট সেভ করুন")
        saveMode: true
        nameFilters: [qsTr("টেক্সট ফাইল (*.txt)"), qsTr("সব ফাইল (*)")]
        defaultSuffix: "txt"
        folder: root.pageState.documentsFolder
        onChosen: (file) => root.pageState.saveToFile(file, root.text)
    }
}
