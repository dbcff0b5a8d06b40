pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An "ar" element of the item's body: its text (the markup dropped when the body was split),
// centred, with roomy lines. The quotation keeps its own right-to-left order. Read-only and
// selectable through the body, as rich blocks are.
TextEdit {
    id: root

    property string blockText
    property BodyTextState bodyText: null
    property int blockIndex: -1
    property int focusedLink: -1
    property ItemMarks itemMarks: null
    property ReadAloud readAloud: null
    readonly property TextEdit textItem: root
    readonly property var selected: root.bodyText !== null && root.bodyText.selectionEnd >= 0
                                    ? root.bodyText.selectionIn(root.blockIndex) : ({})

    function showSelection() {
        if (root.selected.start !== undefined)
            root.select(root.selected.start, root.selected.end)
        else
            root.deselect()
    }

    objectName: "contentAr"
    // Rich text only for the roomy lines (TextEdit has no lineHeight): the text is escaped, so
    // each character stays one position, as in the body's text.
    text: "<p style=\"margin:0; line-height:150%\">" + root.blockText.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") + "</p>"
    textFormat: TextEdit.RichText
    font.family: ThemeProvider.appFont
    font.pixelSize: Math.max(1, Math.round(ThemeProvider.tagSize("h3")))
    color: ThemeProvider.col.text
    horizontalAlignment: TextEdit.AlignHCenter
    wrapMode: TextEdit.Wrap
    readOnly: true
    selectByMouse: false
    activeFocusOnPress: false
    persistentSelection: true
    selectionColor: ThemeProvider.col.selection
    selectedTextColor: ThemeProvider.col.selectedText
    onSelectedChanged: root.showSelection()
    onBlockTextChanged: Qt.callLater(root.showSelection) // qmllint disable type
    Component.onCompleted: root.showSelection()

    Accessible.role: Accessible.Paragraph
    Accessible.name: root.blockText

    BlockMarks {
        textItem: root
        itemMarks: root.itemMarks
        readAloud: root.readAloud
        bodyText: root.bodyText
        blockIndex: root.blockIndex
    }
}
