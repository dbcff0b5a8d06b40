pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A mark's note edited where it is shown: every change is stored as it is typed. Escape, or
// Ctrl+Enter, ends the editing and hands the focus back.
TextArea {
    id: root

    required property real markId

    signal done()

    objectName: "markNoteEditor"
    wrapMode: TextEdit.Wrap
    placeholderText: "নোট লিখুন"
    placeholderTextColor: ThemeProvider.col.muted
    color: ThemeProvider.col.text
    font.family: ThemeProvider.appFont
    font.pixelSize: ThemeProvider.tagSize("p")
    selectByMouse: true
    Accessible.name: "নোট"
    Keys.onPressed: (event) => {
        const ends = event.key === Qt.Key_Escape
                || ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    && (event.modifiers & Qt.ControlModifier) !== 0)
        if (ends) {
            event.accepted = true
            root.done()
        }
    }
    onTextChanged: if (root.activeFocus) MarkStore.setNote(root.markId, root.text)
    background: Rectangle {
        radius: 5
        color: ThemeProvider.col.backgroundCard
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? ThemeProvider.col.link : ThemeProvider.col.border
    }
}
