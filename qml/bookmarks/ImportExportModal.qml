pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The bottom sheet of export and import: a title, a description, a box that shows the text
// and takes no typing, then (import only) "Paste", the action button, and the button that
// saves the text to a file or reads it from one. Escape or a tap outside closes it.
BottomSheet {
    id: root

    // The export sheet (copy, save to a file); else the import sheet (paste, import, open a file).
    required property bool isExport
    property string title
    property string description
    // The action button's label.
    property string actionText
    property alias text: box.text
    readonly property string fileText: isExport ? qsTr("Save to file…") : qsTr("Open file…")

    signal action()
    signal paste()
    signal fileAction()

    margin: 20
    heightRatio: 0.9

    GetText {
        objectName: "sheetTitle"
        width: parent.width
        text: root.title
        tag: "h4"
    }
    Item { width: 1; height: 20 }
    GetText {
        objectName: "sheetDescription"
        width: parent.width
        text: root.description
        tag: "p"
    }
    Item { width: 1; height: 20 }
    InputBox1 {
        id: box
        objectName: "sheetBox"
        width: parent.width
        enabled: false
    }
    Item { width: 1; height: 20 }
    XCardTile {
        objectName: "sheetPaste"
        visible: !root.isExport
        width: parent.width
        titleText: qsTr("Paste")
        titleAlign: Text.AlignHCenter
        onTapped: root.paste()
    }
    XCardTile {
        objectName: "sheetAction"
        width: parent.width
        titleText: root.actionText
        titleIcon: root.isExport ? "content_copy" : "download"
        onTapped: root.action()
    }
    XCardTile {
        objectName: "sheetFile"
        width: parent.width
        titleText: root.fileText
        titleIcon: root.isExport ? "save" : "folder_open"
        onTapped: root.fileAction()
    }
}
