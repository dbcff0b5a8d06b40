pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The body's text as the user works with it: the pointer (SelectionArea), Ctrl+A and Ctrl+C,
// the menu of a link or of the selection, highlighting the selection (H, in the colour used
// last) and adding a note to it (N), a highlight's menu, Ctrl+wheel for the text size, and
// following the find's current hit (or the sentence read aloud) into view, also inside a
// long block.
Item {
    id: root

    required property ListView view
    required property BodyTextState bodyText
    property bool active: true
    property ItemMarks itemMarks: null
    // The colour H highlights in: the one chosen last.
    property int lastColour: MarkColour.Yellow
    // Made the first time a note is written.
    property NoteDialog noteDialog: null
    readonly property bool typing: root.Window.activeFocusItem instanceof TextInput
                                   || root.Window.activeFocusItem instanceof TextEdit

    // Highlights the selection; the new mark's id, or 0.
    function highlight(colour: int): real {
        if (root.itemMarks === null)
            return 0
        root.lastColour = colour
        return root.itemMarks.highlightSelection(colour, "")
    }
    // Highlights the selection in the colour used last and opens its note.
    function addNote() {
        const id = root.highlight(root.lastColour)
        if (id !== 0)
            root.openNote(id)
    }
    function openNote(markId: real) {
        if (root.noteDialog === null)
            root.noteDialog = noteDialogComponent.createObject(root) as NoteDialog
        root.noteDialog.openFor(markId)
    }
    function openMarkMenu(markId: real, item: Item, x: real, y: real) {
        const menu = markMenuComponent.createObject(root.view, { markId: markId }) as MarkMenu
        menu.closed.connect(menu.destroy)
        menu.openAt(item, x, y)
    }

    function openMenu(link: string, item: Item, x: real, y: real) {
        if (link === "" && !root.bodyText.hasSelection)
            return
        const menu = menuComponent.createObject(root.view, { link: link }) as BodyMenu
        menu.closed.connect(menu.destroy)
        menu.openAt(item, x, y)
    }
    function startOf(range: var): var {
        return range.start
    }
    // Brings the current hit into view: its block, then the hit's line in it, a third down.
    Connections {
        target: root.bodyText
        function onCurrentHitChanged() { root.showCurrentHit() }
    }
    function showCurrentHit() {
        const block = root.bodyText.currentHitBlock
        if (block < 0)
            return
        root.showRange(block, root.startOf(root.bodyText.currentHitIn(block)))
    }
    // Where a place of a block is in the list's content, {top, height}; null when its row
    // is not made.
    function lineOf(block: int, start: var): var {
        const row = root.view.itemAtIndex(block) as ReaderRow
        const edit = row !== null ? row.block.textItem : null
        if (row === null)
            return null
        if (edit === null || start === undefined)
            return { top: row.mapToItem(root.view.contentItem, 0, 0).y, height: 0 }
        const rect = edit.positionToRectangle(start)
        return { top: edit.mapToItem(root.view.contentItem, rect.x, rect.y).y, height: rect.height }
    }
    // Brings a place of a block into view (`start`, an offset in it, undefined for the
    // block's top): the block, then the line, a third down when it was out of view.
    function showRange(block: int, start: var) {
        const v = root.view
        let line = root.lineOf(block, start)
        if (line !== null && line.top >= v.contentY && line.top + line.height <= v.contentY + v.height)
            return
        v.forceLayout()
        v.positionViewAtIndex(block, ListView.Contain)
        line = root.lineOf(block, start)
        if (line === null)
            return
        if (line.top < v.contentY + 10 || line.top + line.height > v.contentY + v.height - 10) {
            const bottom = Math.max(v.originY, v.originY + v.contentHeight - v.height)
            v.contentY = Math.max(v.originY, Math.min(bottom, line.top - v.height / 3))
        }
    }

    SelectionArea {
        id: area
        parent: root.view
        anchors.fill: parent
        z: 1
        enabled: root.active
        view: root.view
        bodyText: root.bodyText
        itemMarks: root.itemMarks
        onMenuRequested: (link, x, y) => root.openMenu(link, area, x, y)
        onMarkMenuRequested: (markId, x, y) => root.openMarkMenu(markId, area, x, y)

        // Ctrl+wheel: the text size, as Ctrl+Plus and Ctrl+Minus change it.
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: (event) => {
                const step = event.angleDelta.y > 0 ? 1 : event.angleDelta.y < 0 ? -1 : 0
                if (step !== 0 && ThemeProvider.isLoaded)
                    ThemeProvider.changeFontSize(ThemeProvider.boundedFontSize(ThemeProvider.fontSize + step))
            }
        }
    }

    Shortcut {
        sequence: "Ctrl+A"
        enabled: root.active && root.bodyText.length > 0
        onActivated: root.bodyText.selectAll()
    }
    Shortcut {
        sequence: "Ctrl+C"
        enabled: root.active && root.bodyText.hasSelection
        onActivated: root.bodyText.copySelection()
    }
    Shortcut {
        sequence: "H"
        enabled: root.active && root.itemMarks !== null && root.bodyText.hasSelection && !root.typing
        onActivated: root.highlight(root.lastColour)
    }
    Shortcut {
        sequence: "N"
        enabled: root.active && root.itemMarks !== null && root.bodyText.hasSelection && !root.typing
        onActivated: root.addNote()
    }
    // The Menu key over the selection (a focused link has its own, LinkCursor).
    Shortcut {
        sequences: ["Menu", "Shift+F10"]
        enabled: root.active && root.bodyText.hasSelection && (root.Window.activeFocusItem as LinkCursor) === null
        onActivated: {
            const v = root.view
            const row = v.itemAtIndex(root.bodyText.blockAt(root.bodyText.selectionActive)) as ReaderRow
            const inView = row !== null ? row.mapToItem(v, 24, 0) : Qt.point(24, 24)
            root.openMenu("", v, inView.x, Math.max(24, Math.min(v.height - 24, inView.y)))
        }
    }

    Component {
        id: menuComponent
        BodyMenu {
            bodyText: root.bodyText
            onHighlightRequested: (colour) => root.highlight(colour)
            onNoteRequested: root.addNote()
        }
    }
    Component {
        id: markMenuComponent
        MarkMenu {
            onNoteRequested: (markId) => root.openNote(markId)
            onColourChosen: (colour) => { root.lastColour = colour }
        }
    }
    Component {
        id: noteDialogComponent
        NoteDialog {
            onClosed: root.view.forceActiveFocus()
        }
    }
}
