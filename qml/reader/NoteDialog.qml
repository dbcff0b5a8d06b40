pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A highlight's note in a small dialog over the reader: stored as it is typed (MarkNoteEditor),
// as it was written. Escape, Ctrl+Enter or the button closes it.
Popup {
    id: root

    property real markId: 0
    readonly property alias editor: editor

    // Opens on a mark with its note so far.
    function openFor(id: real) {
        root.markId = id
        editor.text = MarkStore.mark(id).note
        root.open()
    }

    objectName: "noteDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 480, 480)
    modal: true
    focus: true
    padding: 20
    onOpened: {
        editor.forceActiveFocus()
        editor.cursorPosition = editor.length
    }

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        border.width: 1
        border.color: ThemeProvider.col.border
        radius: 5
    }

    contentItem: root.body

    // Declared apart so that its parts can be named (see PageJumpDialog).
    readonly property Column body: Column {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("নোট")

        GetText {
            width: parent.width
            text: qsTr("নোট")
            tag: "h4"
            weight: Font.DemiBold
        }
        MarkNoteEditor {
            id: editor
            width: parent.width
            height: Math.max(implicitHeight, 120)
            markId: root.markId
            onDone: root.close()
        }
        Button {
            objectName: "noteDialogClose"
            anchors.right: parent.right
            text: qsTr("ঠিক আছে")
            onClicked: root.close()
        }
    }
}
