pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Covers its parent and opens a ContextMenu for it: on a click of the right button at the
// pointer, and on the Menu key or Shift+F10 once the owner hands its key presses to
// handleKey(). The menu is made on first use, so long lists stay light.
Item {
    id: root

    // A ContextMenu; its entries act on the owner.
    property Component menu
    // The menu once made (null before).
    property ContextMenu made: null
    // The menu shown last was opened from the keyboard (not by the pointer).
    property bool openedByKeys: false

    // Whether a key press is one that asks for a context menu.
    function isMenuKey(event: KeyEvent): bool {
        return event.key === Qt.Key_Menu
                || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier) !== 0)
    }
    function ensureMenu(): ContextMenu {
        if (root.made === null && root.menu !== null)
            root.made = root.menu.createObject(root) as ContextMenu
        return root.made
    }
    function openAt(x: real, y: real): void {
        const m = root.ensureMenu()
        root.openedByKeys = false
        if (m !== null)
            m.openAt(root, x, y)
    }
    function openForKeys(): void {
        const m = root.ensureMenu()
        root.openedByKeys = true
        if (m !== null)
            m.openFor(root)
    }
    // Opens the menu for the Menu key and Shift+F10 (accepting the event); other keys pass.
    function handleKey(event: KeyEvent): void {
        if (!root.enabled || !root.isMenuKey(event))
            return
        event.accepted = true
        root.openForKeys()
    }

    anchors.fill: parent

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => root.openAt(eventPoint.position.x, eventPoint.position.y)
    }
}
