pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// One highlight or note of the marks screen, under its item's head when it is the item's first
// row: the colour's swatch, the quote, the note and when it was made ("লেখায় আর নেই" when the
// item's text no longer has it). A tap or Enter opens the item at the mark, which flashes; the
// Delete key, the button at the end and the menu (right button, Menu key, Shift+F10) remove it;
// the menu also edits the note in place and changes the colour.
Column {
    id: root

    required property real markId
    required property real postId
    required property string postTitle
    required property string quote
    required property string note
    required property int colour
    required property real created
    required property bool lost
    required property int itemCount
    // The first row of its item carries the item's head.
    property bool firstOfItem: true
    property bool editing: false

    readonly property alias menuArea: menuArea
    readonly property alias header: header

    signal exportItemRequested(int format, bool toFile)

    // At the mark, flashed; the item's head opens the item where it was read.
    function open(): void {
        XRoute.openMark(root.markId)
    }
    function editNote(): void {
        root.editing = true
        editor.text = root.note
        editor.forceActiveFocus()
        editor.cursorPosition = editor.length
    }
    function endEditing(): void {
        if (!root.editing)
            return
        root.editing = false
        main.forceActiveFocus()
    }

    // A colour of the menu, ticked when it is the mark's.
    component ColourItem: MenuItem {
        required property int colourValue

        objectName: "markMenuColour" + colourValue
        text: "রং: " + MarkText.colourName(colourValue)
        checkable: true
        checked: root.colour === colourValue
        onTriggered: MarkStore.setColour(root.markId, colourValue)
    }

    objectName: "markRow"

    MarkItemHeader {
        id: header
        visible: root.firstOfItem
        width: root.width
        postId: root.postId
        postTitle: root.postTitle
        itemCount: root.itemCount
        onExportRequested: (format, toFile) => root.exportItemRequested(format, toFile)
    }

    Item {
        width: root.width
        height: Math.max(56, main.implicitHeight)

        TapButton {
            id: main
            objectName: "markRowOpen"
            anchors.fill: parent
            leftPadding: 16
            rightPadding: removeButton.width + 8
            topPadding: 8
            bottomPadding: 8
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            focusRadius: 5
            Accessible.name: root.quote
            Accessible.description: swatch.colourName + (root.note !== "" ? ", " + root.note : "") + ", " + detail.text
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Delete) {
                    event.accepted = true
                    MarkStore.remove(root.markId)
                } else {
                    menuArea.handleKey(event)
                }
            }
            onClicked: root.open()

            contentItem: root.texts

            background: InkLayer {
                radius: 5
                hovered: main.hovered
                pressed: main.pressed
                focused: main.visualFocus
            }

            ContextMenuArea {
                id: menuArea
                menu: ContextMenu {
                    MenuItem {
                        objectName: "markMenuOpen"
                        text: "লেখাটি খুলুন"
                        onTriggered: root.open()
                    }
                    MenuItem {
                        objectName: "markMenuEditNote"
                        text: root.note === "" ? "নোট লিখুন" : "নোট বদলান"
                        onTriggered: root.editNote()
                    }
                    ColourItem {
                        colourValue: MarkColour.Yellow
                    }
                    ColourItem {
                        colourValue: MarkColour.Green
                    }
                    ColourItem {
                        colourValue: MarkColour.Blue
                    }
                    ColourItem {
                        colourValue: MarkColour.Pink
                    }
                    MenuItem {
                        objectName: "markMenuRemove"
                        text: "মুছে ফেলুন"
                        onTriggered: MarkStore.remove(root.markId)
                    }
                }
            }
        }

        IconBtn {
            id: removeButton
            objectName: "markRowRemove"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconName: "close"
            iconSize: 20
            iconColor: ThemeProvider.col.text
            diameter: 44
            toolTip: "হাইলাইটটি মুছে ফেলুন"
            onClicked: MarkStore.remove(root.markId)
        }
    }

    // The content item, declared apart so that its parts can be named.
    readonly property Item texts: Item {
        implicitHeight: textColumn.implicitHeight

        MarkSwatch {
            id: swatch
            y: 4
            colour: root.colour
        }
        Column {
            id: textColumn
            x: swatch.width + 12
            width: parent.width - x
            spacing: 4

            GetText {
                objectName: "markRowQuote"
                width: parent.width
                text: DisplayText.ltr(DisplayText.elide(root.quote, font, width, 6))
                fontFamily: ThemeProvider.userContentFont
                tag: "p"
                maximumLineCount: 6
            }
            GetText {
                objectName: "markRowNote"
                visible: root.note !== "" && !root.editing
                width: parent.width
                text: DisplayText.ltr(root.note)
                tag: "p2"
                color: ThemeProvider.col.link
            }
            MarkNoteEditor {
                id: editor
                visible: root.editing
                width: parent.width
                markId: root.markId
                onDone: root.endEditing()
            }
            GetText {
                id: detail
                objectName: "markRowDetail"
                width: parent.width
                text: root.lost ? MarkText.dateText(root.created) + " · লেখায় আর নেই"
                                : MarkText.dateText(root.created)
                tag: "p3"
                opacity: 0.8
                maximumLineCount: 1
            }
        }
    }

    Rectangle {
        x: 16
        width: root.width - 32
        height: 1
        color: ThemeProvider.col.divider
    }
}
