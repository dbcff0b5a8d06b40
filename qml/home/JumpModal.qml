pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The jump-to-id dialog: an id box that keeps only digits and a Go tile. What the box keeps,
// the look-up, its toasts and the opening of the reader live in XUi; a found item closes the
// dialog, and after a failed one the box has the focus again with its text selected, ready to
// be typed over.
Popup {
    id: root

    property alias input: idInput

    objectName: "jumpModal"
    PopupAccess.name: qsTr("আইডি দিয়ে কনটেন্টে যান")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: XSize.getSpaceSingle(parent ? parent.width : 0).maxWidth
    modal: true
    focus: true
    padding: 20

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
    }
    contentItem: root.body

    // The content item, declared apart so that its parts can be named (a named part of the
    // deferred contentItem would not be deferred anyway).
    readonly property Column body: Column {
        spacing: 10

        InputBox1 {
            id: idInput
            objectName: "jumpInput"
            width: parent.width
            label: qsTr("Enter id of any content")
            placeholder: qsTr("165")
            align: TextInput.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            onValueChange: (text) => {
                const kept = XUi.filterJumpInput(text)
                if (kept !== text)
                    idInput.text = kept
            }
            onSubmitted: (text) => XUi._pushSingleFromJumpId(text)
        }
        XCardTile {
            objectName: "jumpGo"
            titleText: qsTr("Go")
            titleAlign: Text.AlignHCenter
            width: parent.width
            onTapped: XUi._pushSingleFromJumpId(idInput.text)
        }
    }

    // Each opening starts with an empty box.
    onAboutToShow: idInput.text = ""
    onOpened: idInput.field.forceActiveFocus()

    Connections {
        target: XUi
        enabled: root.opened
        function onJumpFound() {
            root.close()
        }
        function onJumpFailed() {
            idInput.field.forceActiveFocus()
            idInput.field.selectAll()
        }
    }
}
