// No bound component behaviour here: the buttons' titles are components handed to XCardTile.
import QtQuick
import QtQuick.Controls
import Velmora

// The bottom sheet of export and import: a title, a description, a box that shows the text
// and takes no typing, then (import only) "Paste", the action button, and the button that
// saves the text to a file or reads it from one. Escape or a tap outside closes it.
Popup {
    id: root

    property string title
    property string description
    // "Copy" for the export sheet; anything else is an import sheet.
    property string btnText
    property alias text: box.text
    readonly property bool isExport: btnText === "Copy"
    property string fileText: isExport ? qsTr("Save to file…") : qsTr("Open file…")

    signal action()
    signal paste()
    signal fileAction()

    parent: Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    height: Math.min(parent ? parent.height * 0.9 : 0, flick.contentHeight)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "y"; from: root.parent ? root.parent.height : 0; duration: 200; easing.type: Easing.OutCubic }
    }
    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
    }

    contentItem: Flickable {
        id: flick
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 0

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
                titleText: "Paste"
                titleAlign: Text.AlignHCenter
                onTapped: root.paste()
            }
            XCardTile {
                objectName: "sheetAction"
                width: parent.width
                titleText: root.btnText
                title: Component {
                    IconTitle {
                        icon: root.isExport ? "content_copy" : "download"
                        label: root.btnText
                    }
                }
                onTapped: root.action()
            }
            XCardTile {
                objectName: "sheetFile"
                width: parent.width
                titleText: root.fileText
                title: Component {
                    IconTitle {
                        icon: root.isExport ? "save" : "folder_open"
                        label: root.fileText
                    }
                }
                onTapped: root.fileAction()
            }
        }
    }
}
