pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// Taking the marks along, from the marks screen's app bar: the export menu (all marks as
// Markdown or JSON, to a file through the app's file dialog or to the clipboard) and the import
// menu (JSON from a file or from the clipboard). The outcome of each shows in a toast.
Item {
    id: root

    required property PageMarksState pageState
    readonly property alias exportMenu: exportMenu
    readonly property alias importMenu: importMenu
    readonly property alias saveDialog: saveDialog
    readonly property alias openDialog: openDialog
    // What the save dialog writes: a PageMarksState.Format, and the item (0 for every mark).
    property int saveFormat: PageMarksState.Markdown
    property real savePostId: 0

    function askSave(format: int, postId: real): void {
        root.saveFormat = format
        root.savePostId = postId
        saveDialog.fileName = root.pageState.fileName(format, postId)
        saveDialog.nameFilters = format === PageMarksState.Markdown
                ? ["Markdown (*.md)", "সব ফাইল (*)"] : ["JSON (*.json)", "সব ফাইল (*)"]
        saveDialog.defaultSuffix = format === PageMarksState.Markdown ? "md" : "json"
        saveDialog.open()
    }

    ContextMenu {
        id: exportMenu
        objectName: "marksExportMenu"

        MenuItem {
            objectName: "marksExportMarkdownFile"
            text: "Markdown ফাইলে রাখুন…"
            onTriggered: root.askSave(PageMarksState.Markdown, 0)
        }
        MenuItem {
            objectName: "marksExportMarkdownCopy"
            text: "Markdown কপি করুন"
            onTriggered: root.pageState.copy(PageMarksState.Markdown)
        }
        MenuItem {
            objectName: "marksExportJsonFile"
            text: "JSON ফাইলে রাখুন…"
            onTriggered: root.askSave(PageMarksState.Json, 0)
        }
        MenuItem {
            objectName: "marksExportJsonCopy"
            text: "JSON কপি করুন"
            onTriggered: root.pageState.copy(PageMarksState.Json)
        }
    }

    ContextMenu {
        id: importMenu
        objectName: "marksImportMenu"

        MenuItem {
            objectName: "marksImportFile"
            text: "JSON ফাইল থেকে আনুন…"
            onTriggered: openDialog.open()
        }
        MenuItem {
            objectName: "marksImportClipboard"
            text: "ক্লিপবোর্ড থেকে আনুন"
            onTriggered: root.pageState.importFromClipboard()
        }
    }

    // Both start in the Documents folder (the home folder where there is none), then where the
    // last file went or came from.
    FileChooser {
        id: saveDialog
        objectName: "marksSaveDialog"
        title: "হাইলাইট ও নোট ফাইলে রাখুন"
        saveMode: true
        folder: root.pageState.documentsFolder
        onChosen: (file) => root.pageState.save(root.saveFormat, file, root.savePostId)
    }
    FileChooser {
        id: openDialog
        objectName: "marksOpenDialog"
        title: "হাইলাইট ও নোটের JSON ফাইল খুলুন"
        nameFilters: ["JSON (*.json)", "সব ফাইল (*)"]
        folder: root.pageState.documentsFolder
        onChosen: (file) => root.pageState.importFromFile(file)
    }
}
