pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The body's text as the user works with it: the pointer (SelectionArea), Ctrl+A and Ctrl+C,
// the menu of a link or of the selection, Ctrl+wheel for the text size, and following the
// find's current hit into view, also inside a long block.
Item {
    id: root

    required property ListView view
    required property BodyTextState bodyText
    property bool active: true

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
    function showCurrentHit() {
        const block = root.bodyText.currentHitBlock
        if (block < 0)
            return
        const v = root.view
        v.forceLayout()
        v.positionViewAtIndex(block, ListView.Contain)
        const row = v.itemAtIndex(block) as ReaderRow
        const edit = row !== null ? row.block.textItem : null
        const start = root.startOf(root.bodyText.currentHitIn(block))
        if (edit === null || start === undefined)
            return
        const rect = edit.positionToRectangle(start)
        const top = edit.mapToItem(v.contentItem, rect.x, rect.y).y
        if (top < v.contentY + 10 || top + rect.height > v.contentY + v.height - 10) {
            const bottom = Math.max(v.originY, v.originY + v.contentHeight - v.height)
            v.contentY = Math.max(v.originY, Math.min(bottom, top - v.height / 3))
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
        onMenuRequested: (link, x, y) => root.openMenu(link, area, x, y)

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
        }
    }
}
