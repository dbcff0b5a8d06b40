pragma ComponentBehavior: Bound
import QtQuick

// The keys that move through a screen: Up and Down by a line, Page Up, Page Down, Space and
// Shift+Space by nine tenths of the view, Home and End to the top and the bottom. A text field
// may keep the focus: Up, Down and the page keys still reach the list, while Space, Home and
// End stay with the field, and Space stays with a focused button or card.
Item {
    id: root

    // The Flickable (or ListView) that scrolls.
    required property Flickable flickable
    property real lineStep: 60
    // Off while the screen is covered (by a dialog's own keys, another screen).
    property bool active: root.visible && root.flickable.interactive
    readonly property Item focusItem: root.Window.activeFocusItem

    function topY(): real {
        return root.flickable.originY - root.flickable.topMargin
    }
    function bottomY(): real {
        const f = root.flickable
        return Math.max(root.topY(), f.originY + f.contentHeight + f.bottomMargin - f.height)
    }
    function scrollBy(delta: real) {
        const f = root.flickable
        f.cancelFlick()
        f.contentY = Math.max(root.topY(), Math.min(root.bottomY(), f.contentY + delta))
    }
    function page(): real {
        return root.flickable.height * 0.9
    }
    // A list makes its rows as they come into view, which changes its content height: End
    // goes down again, a frame later, until the bottom stays put.
    property int endPasses: 0
    function toEnd() {
        root.flickable.cancelFlick()
        root.endPasses = 20
        root.stepToEnd()
    }
    function stepToEnd() {
        root.flickable.contentY = root.bottomY()
        root.endPasses -= 1
        if (root.endPasses > 0)
            endTimer.restart()
    }
    function toTop() {
        const f = root.flickable
        f.cancelFlick()
        for (let i = 0; i < 20; ++i) {
            const target = root.topY()
            f.contentY = target
            if (Math.abs(root.topY() - target) < 0.5)
                break
        }
    }
    // True when the focused item edits text: it keeps Space, Home and End.
    function typing(): bool {
        const item = root.focusItem
        return item !== null && (item instanceof TextInput || item instanceof TextEdit)
    }
    // True when the focused item is a stop of the Tab order (a button, a card, a field), which
    // is activated by Space.
    function takesSpace(): bool {
        const item = root.focusItem
        return item !== null && (root.typing() || item.activeFocusOnTab)
    }

    Timer {
        id: endTimer
        interval: 16
        onTriggered: {
            if (Math.abs(root.flickable.contentY - root.bottomY()) >= 0.5)
                root.stepToEnd()
            else
                root.endPasses = 0
        }
    }

    Shortcut {
        sequence: "Down"
        enabled: root.active
        onActivated: root.scrollBy(root.lineStep)
    }
    Shortcut {
        sequence: "Up"
        enabled: root.active
        onActivated: root.scrollBy(-root.lineStep)
    }
    Shortcut {
        sequence: "PgDown"
        enabled: root.active
        onActivated: root.scrollBy(root.page())
    }
    Shortcut {
        sequence: "PgUp"
        enabled: root.active
        onActivated: root.scrollBy(-root.page())
    }
    Shortcut {
        sequence: "Space"
        enabled: root.active && !root.takesSpace()
        onActivated: root.scrollBy(root.page())
    }
    Shortcut {
        sequence: "Shift+Space"
        enabled: root.active && !root.takesSpace()
        onActivated: root.scrollBy(-root.page())
    }
    Shortcut {
        sequence: "Home"
        enabled: root.active && !root.typing()
        onActivated: root.toTop()
    }
    Shortcut {
        sequence: "End"
        enabled: root.active && !root.typing()
        onActivated: root.toEnd()
    }
}
