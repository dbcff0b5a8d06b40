pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The bottom sheet of export and import: a title, a description, a box that shows the text
// and takes no typing, then (import only) "Paste", the action button, and the button that
// saves the text to a file or reads it from one. The import box shows its text as any box
// does and takes Ctrl+V (or its menu's Paste) like "Paste"; a file dropped on the import sheet
// is offered through fileDropped. Escape or a tap outside closes it.
BottomSheet {
    id: root

    // The export sheet (copy, save to a file); else the import sheet (paste, import, open a file).
    required property bool isExport
    property string title
    property string description
    // The action button's label.
    property string actionText
    property alias text: box.text
    readonly property string fileText: isExport ? qsTr("ফাইলে সেভ করুন…") : qsTr("ফাইল খুলুন…")

    signal action()
    signal paste()
    signal fileAction()
    // A file was dropped on the import sheet.
    signal fileDropped(url file)

    margin: 20
    PopupAccess.name: root.title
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
        accessibleName: root.isExport ? qsTr("এক্সপোর্ট টেক্সট") : qsTr("ইমপোর্ট টেক্সট")
        width: parent.width
        enabled: !root.isExport
        readOnly: true
        onPasteRequested: root.paste()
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

    // Qt 6.4's qmllint cannot look up QtQuick's StandardKey.
    Shortcut {
        sequences: [StandardKey.Paste] // qmllint disable unqualified
        enabled: root.opened && !root.isExport
        onActivated: root.paste()
    }

    // The whole sheet takes dropped files; other drags are not accepted.
    DropArea {
        id: dropArea
        objectName: "sheetDropArea"
        parent: root.contentItem
        anchors.fill: parent
        enabled: !root.isExport
        keys: ["text/uri-list"]
        onDropped: (drop) => {
            if (drop.hasUrls && drop.urls.length > 0) {
                drop.acceptProposedAction()
                root.fileDropped(drop.urls[0])
            }
        }

        Rectangle {
            anchors.fill: parent
            visible: dropArea.containsDrag
            color: "transparent"
            border.width: 2
            border.color: ThemeProvider.col.accent
        }
    }
}
