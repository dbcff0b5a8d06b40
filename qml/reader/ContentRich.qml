pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A run of the item's body as rich text: the theme's style sheet over the content font, size
// and text colour. Read-only: the body (ReaderBody) takes the pointer and keeps the selection,
// this block draws its part of it, of the find's hits and the focused link. A screen reader
// reads it as a paragraph, or as a heading when it is one heading alone.
TextEdit {
    id: root

    property string blockText
    property BodyTextState bodyText: null
    property int blockIndex: -1
    // The link with the keyboard focus (an index into bodyText.linksIn), -1 for none.
    property int focusedLink: -1
    property ItemMarks itemMarks: null
    property ReadAloud readAloud: null
    readonly property TextEdit textItem: root
    readonly property string markup: ThemeProvider.textBlockStyleSheet + root.blockText

    readonly property var selected: root.bodyText !== null && root.bodyText.selectionEnd >= 0
                                    ? root.bodyText.selectionIn(root.blockIndex) : ({})
    readonly property int level: root.bodyText !== null ? root.bodyText.headingLevel(root.blockIndex) : 0

    function showSelection() {
        if (root.selected.start !== undefined)
            root.select(root.selected.start, root.selected.end)
        else
            root.deselect()
    }

    objectName: "contentRich"
    textFormat: TextEdit.RichText
    text: root.markup
    font.family: ThemeProvider.userContentFont
    // Whole pixels, rounded as the style sheet rounds them: Qt draws only whole pixel sizes.
    font.pixelSize: Math.max(1, Math.round(ThemeProvider.fontSize))
    color: ThemeProvider.col.text
    wrapMode: TextEdit.Wrap
    readOnly: true
    selectByMouse: false
    activeFocusOnPress: false
    persistentSelection: true
    selectionColor: ThemeProvider.col.selection
    selectedTextColor: ThemeProvider.col.selectedText
    onSelectedChanged: root.showSelection()
    // New markup or style sheet drops the TextEdit's own selection: draw it again once set.
    // (Not on textChanged: a selection re-colours the document, which signals that too.)
    onMarkupChanged: Qt.callLater(root.showSelection) // qmllint disable type
    Component.onCompleted: root.showSelection()

    Accessible.role: root.level > 0 ? Accessible.Heading : Accessible.Paragraph
    Accessible.name: root.bodyText !== null && root.bodyText.ready ? root.bodyText.blockText(root.blockIndex) : ""

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
    BlockMarks {
        textItem: root
        itemMarks: root.itemMarks
        readAloud: root.readAloud
        bodyText: root.bodyText
        blockIndex: root.blockIndex
        focusedLink: root.focusedLink
    }
}
