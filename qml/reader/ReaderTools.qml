pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The reader's tools, each made the first time it is asked for: the find bar, the chooser that
// saves the item as a PDF and the bar of reading aloud. Most readings use none of them, and an
// item opens sooner without them.
Item {
    id: root

    required property PageSingleState pageState
    // The item's body, once it is there.
    property ReaderBody body: null
    property FindBar findBar: null
    property PdfSaveDialog pdfDialog: null
    property ReadAloudBar readAloudBar: null

    // The bar closed: the body takes the keys back.
    signal findDismissed()

    function openFind(from: int) {
        if (root.findBar === null)
            root.findBar = findBarComponent.createObject(root) as FindBar
        root.findBar.openFrom(from)
    }
    function showReadAloud() {
        if (root.readAloudBar === null)
            root.readAloudBar = readAloudBarComponent.createObject(root) as ReadAloudBar
    }
    function savePdf() {
        if (root.pdfDialog === null)
            root.pdfDialog = pdfDialogComponent.createObject(root) as PdfSaveDialog
        root.pdfDialog.ask()
    }

    Component {
        id: findBarComponent
        FindBar {
            anchors.top: root.top
            anchors.right: root.right
            anchors.margins: 8
            bodyText: root.body?.bodyText ?? null
            onDismissed: root.findDismissed()
        }
    }
    Component {
        id: pdfDialogComponent
        PdfSaveDialog {
            pageState: root.pageState
        }
    }
    Component {
        id: readAloudBarComponent
        ReadAloudBar {
            anchors.horizontalCenter: root.horizontalCenter
            anchors.bottom: root.bottom
            anchors.bottomMargin: 16
            readAloud: root.body?.readAloud ?? null
        }
    }
}
