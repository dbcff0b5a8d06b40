pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The pointer over the body's text, above the list: a press on text places the selection, a
// drag extends it across blocks (scrolling when held near the top or bottom edge), a double
// click takes a word, a triple click a paragraph, Shift+click extends; a click on a link opens
// it, the right button asks for a menu. Any other press (outside the text, on the lines above
// and below the body) and every touch go on to what lies below, so the list still scrolls.
MouseArea {
    id: root

    required property ListView view
    required property BodyTextState bodyText
    // The item's highlights: a click on one (or the right button over one, with nothing
    // selected) asks for its menu.
    property ItemMarks itemMarks: null
    // How near the edge a drag scrolls the view, and by how much per frame at the edge itself.
    property real edge: 40
    property real edgeStep: 24
    property int clicks: 0
    property real lastPressTime: 0
    property point lastPressPoint
    property point dragPoint
    property bool dragging: false
    property string pressedLink
    property real pressedMark: 0

    // The right button (or the Menu key) on a link or on the selection; x, y in this area.
    signal menuRequested(string link, real x, real y)
    signal markMenuRequested(real markId, real x, real y)

    // The block and offset under a point of this area, with the link there; null where there
    // is no row. A point beside a block's text lands at its nearest end.
    function textAt(x: real, y: real): var {
        const inContent = root.mapToItem(root.view.contentItem, x, y)
        const index = root.view.indexAt(inContent.x, inContent.y)
        const row = index >= 0 ? root.view.itemAtIndex(index) : null
        const block = row !== null ? (row as ReaderRow)?.block ?? null : null
        if (block === null)
            return null
        const edit = block.textItem
        if (edit === null) {
            const inRow = root.mapToItem(block, x, y)
            return { block: index, offset: inRow.y < block.height / 2 ? 0 : 1e9, inside: false, link: "" }
        }
        const at = root.mapToItem(edit, x, y)
        const inside = at.x >= 0 && at.y >= 0 && at.x <= edit.width && at.y <= edit.height
        return { block: index, offset: edit.positionAt(at.x, at.y), inside: inside, link: edit.linkAt(at.x, at.y) }
    }
    // Where a drag is: held inside the view; above the first row is the body's start, below
    // the last its end.
    function dragTarget(x: real, y: real): var {
        const held = Math.max(1, Math.min(root.height - 1, y))
        const at = root.textAt(x, held)
        if (at !== null)
            return at
        const inContent = root.mapToItem(root.view.contentItem, x, held)
        const first = root.view.itemAtIndex(0)
        const beforeBody = first !== null ? inContent.y < first.y : root.view.indexAt(x, inContent.y) < 0
                                            && root.view.contentY < root.view.originY + 200
        return beforeBody ? { block: 0, offset: 0 } : { block: root.view.count - 1, offset: 1e9 }
    }
    function extendToDrag() {
        const at = root.dragTarget(root.dragPoint.x, root.dragPoint.y)
        root.bodyText.extendTo(at.block, at.offset)
    }
    function scrollStep(): real {
        const y = root.dragPoint.y
        if (y < root.edge)
            return -root.edgeStep * Math.min(1, (root.edge - y) / root.edge)
        if (y > root.height - root.edge)
            return root.edgeStep * Math.min(1, (y - root.height + root.edge) / root.edge)
        return 0
    }

    objectName: "selectionArea"
    acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
    preventStealing: true
    onPressed: (mouse) => {
        const at = mouse.source === Qt.MouseEventNotSynthesized ? root.textAt(mouse.x, mouse.y) : null
        if (at === null || !at.inside) {
            mouse.accepted = false
            return
        }
        root.view.forceActiveFocus(Qt.MouseFocusReason)
        root.pressedMark = root.itemMarks !== null && at.link === "" ? root.itemMarks.markAt(at.block, at.offset) : 0
        if (mouse.button === Qt.RightButton) {
            if (root.pressedMark !== 0 && !root.bodyText.hasSelection)
                root.markMenuRequested(root.pressedMark, mouse.x, mouse.y)
            else
                root.menuRequested(at.link, mouse.x, mouse.y)
            return
        }
        if (mouse.button !== Qt.LeftButton)
            return
        const near = Math.abs(mouse.x - root.lastPressPoint.x) < 6 && Math.abs(mouse.y - root.lastPressPoint.y) < 6
        const quick = Date.now() - root.lastPressTime < Qt.styleHints.mouseDoubleClickInterval
        root.clicks = near && quick ? root.clicks % 3 + 1 : 1
        root.lastPressTime = Date.now()
        root.lastPressPoint = Qt.point(mouse.x, mouse.y)
        root.dragPoint = root.lastPressPoint
        root.dragging = false
        root.pressedLink = at.link
        if (root.clicks === 2)
            root.bodyText.selectWordAt(at.block, at.offset)
        else if (root.clicks === 3)
            root.bodyText.selectParagraphAt(at.block, at.offset)
        else if (mouse.modifiers & Qt.ShiftModifier)
            root.bodyText.extendTo(at.block, at.offset)
        else
            root.bodyText.moveTo(at.block, at.offset)
    }
    onPositionChanged: (mouse) => {
        if (!(mouse.buttons & Qt.LeftButton) || root.clicks !== 1)
            return
        root.dragPoint = Qt.point(mouse.x, mouse.y)
        if (!root.dragging && Math.hypot(mouse.x - root.lastPressPoint.x, mouse.y - root.lastPressPoint.y)
                < Qt.styleHints.startDragDistance)
            return
        root.dragging = true
        root.extendToDrag()
    }
    onReleased: (mouse) => {
        const wasDrag = root.dragging
        root.dragging = false
        if (mouse.button === Qt.LeftButton && !wasDrag && root.clicks === 1 && root.pressedLink !== ""
                && !(mouse.modifiers & Qt.ShiftModifier))
            Util.launchURL(root.pressedLink)
        else if (mouse.button === Qt.LeftButton && !wasDrag && root.clicks === 1 && root.pressedMark !== 0
                 && !(mouse.modifiers & Qt.ShiftModifier))
            root.markMenuRequested(root.pressedMark, mouse.x, mouse.y)
    }
    onCanceled: root.dragging = false

    // Held near an edge, the drag scrolls the view a step a frame and the selection follows.
    Timer {
        interval: 16
        repeat: true
        running: root.dragging && root.scrollStep() !== 0
        onTriggered: {
            const v = root.view
            const bottom = Math.max(v.originY, v.originY + v.contentHeight - v.height)
            v.contentY = Math.max(v.originY, Math.min(bottom, v.contentY + root.scrollStep()))
            root.extendToDrag()
        }
    }
}
