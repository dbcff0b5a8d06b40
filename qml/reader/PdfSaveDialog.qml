pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Asks where to save the item as a PDF, in the app's file chooser, and saves it there.
FileChooser {
    id: root

    required property PageSingleState pageState

    function ask() {
        root.fileName = root.pageState.pdfFileName
        root.open()
    }

    objectName: "singlePdfDialog"
    title: qsTr("PDF হিসেবে সংরক্ষণ করুন")
    saveMode: true
    nameFilters: [qsTr("PDF ফাইল (*.pdf)"), qsTr("সব ফাইল (*)")]
    defaultSuffix: "pdf"
    folder: root.pageState.documentsFolder
    onChosen: (file) => root.pageState.savePdf(file)
}
