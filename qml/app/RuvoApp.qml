pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The application frame: the route table on a stack of screens. A route opened through
// XRoute puts its screen on top; closing it returns to the screen below.
Item {
    id: root

    readonly property alias stack: stack
    // Readers kept alive on top of each other while reading on from item to item. Older ones
    // stay on the stack as entries (the item and the place) that are built again when Back
    // reaches them, so that reading on holds a few readers, not one per item read.
    property int liveReaders: 4

    // XRoute holds the route table and lets only its routes through. Screens are named by
    // address, so that each is compiled when first opened.
    function open(route: string, args: var) {
        const screen = XRoute.screenOf(route)
        root.noteOpener()
        const readers = root.readersOnTop()
        if (route !== "/single" || readers < root.liveReaders) {
            stack.push(screen, args)
            return
        }
        // The readers on top become entries and the new reader goes over them; StackView makes
        // only the top one of what it is handed.
        const first = stack.depth - readers
        const entries = []
        for (let i = first; i < stack.depth; ++i)
            entries.push(screen, (stack.get(i, StackView.DontLoad) as PageSingle).historyEntry())
        entries.push(screen, args)
        stack.replace(stack.get(first, StackView.DontLoad), entries, StackView.PushTransition)
    }
    // How many readers are alive on top of the stack, up to the first other screen or entry.
    function readersOnTop(): int {
        let count = 0
        for (let i = stack.depth - 1; i >= 0; --i) {
            if (!(stack.get(i, StackView.DontLoad) instanceof PageSingle))
                break
            ++count
        }
        return count
    }
    // Straight back to the home screen at the bottom, past every screen and entry above it.
    function home() {
        Util.closePopup(root)
        if (stack.depth > 1)
            stack.pop(null)
    }

    // The control of the screen on top that opens the next one (the one a popup such as the
    // drawer was opened from), kept by stack position with whether its focus ring showed.
    property var openers: []
    // The depth last seen: a smaller one is a return to the screen below.
    property int seenDepth: 0
    // Back has returned to a screen whose transition has not ended yet.
    property bool returning: false

    function noteOpener() {
        const page = stack.currentItem
        const at = stack.depth - 1
        if (!page || at < 0)
            return
        const control = scope.lastFocus
        const opener = openerComponent.createObject(root, {
            item: control !== null && root.holds(page, control) ? control : null,
            ring: scope.lastFocusVisual
        })
        root.dropOpeners(at)
        const openers = root.openers
        openers[at] = opener
        root.openers = openers
    }
    // Forgets the openers from stack position `from` up.
    function dropOpeners(from: int) {
        const openers = root.openers
        for (let i = from; i < openers.length; ++i)
            if (openers[i])
                openers[i].destroy()
        root.openers = openers.slice(0, from)
    }
    function holds(outer: Item, inner: Item): bool {
        for (let item = inner; item; item = item.parent)
            if (item === outer)
                return true
        return false
    }
    // The screen's first focus stop, or null.
    function firstControl(page: Item): Item {
        return Util.firstControlIn(page)
    }
    // Back has reached `page`: the focus goes to the control that opened the screen left, or
    // to the screen's first control when that is gone, with the ring shown as it was.
    function returnFocus(page: Item) {
        const opener = root.openers[stack.depth - 1]
        const ring = opener ? opener.ring : false
        let target = opener ? opener.item : null
        if (target === null || !target.visible || !target.enabled || !root.holds(page, target))
            target = root.firstControl(page)
        root.dropOpeners(stack.depth - 1)
        // Not where the user has moved on already: a popup, or another control of the screen.
        const focused = root.Window.activeFocusItem
        if (scope.covered || (focused !== null && focused !== page && focused !== target && root.holds(page, focused)))
            return
        Util.giveFocus(target, ring)
    }

    function back() {
        if (stack.depth > 1)
            stack.pop()
    }

    // Back, or first closing the popup that is shown: it is handed Escape, and Back follows
    // when no popup took the key.
    function backOrClose() {
        if (!Util.closePopup(root))
            root.back()
    }

    // The screen on top: its objectName and its title ("" for none).
    readonly property string screenName: stack.currentItem ? stack.currentItem.objectName : ""
    readonly property string screenTitle: {
        const page = stack.currentItem as Page
        return page ? page.title : ""
    }
    property ShortcutSheet shortcutSheet: null

    // The text size by `delta` within its bounds, stored as the settings screen stores it.
    function stepFontSize(delta: real) {
        if (ThemeProvider.isLoaded)
            ThemeProvider.changeFontSize(ThemeProvider.boundedFontSize(ThemeProvider.fontSize + delta))
    }
    function toggleFullScreen() {
        const window = root.Window.window
        if (!window)
            return
        if (window.visibility === Window.FullScreen)
            window.showNormal()
        else
            window.showFullScreen()
    }
    function showShortcuts() {
        if (!root.shortcutSheet)
            root.shortcutSheet = shortcutSheetComponent.createObject(root) as ShortcutSheet
        root.shortcutSheet.open()
    }

    // While a dialog, sheet, drawer or menu is shown, a screen reader finds only it: the
    // screens under it leave the accessibility tree.
    ModalScope {
        id: scope
        objectName: "modalScope"
        anchors.fill: parent
        focus: true
        overlay: root.Overlay.overlay
        Accessible.role: Accessible.Pane

        StackView {
            id: stack
            objectName: "routeStack"
            anchors.fill: parent
            focus: true
            Component.onCompleted: root.open(XRoute.routeNames[0], {})
            onDepthChanged: {
                if (depth < root.seenDepth)
                    root.returning = true
                root.seenDepth = depth
                if (root.returning && !busy)
                    Qt.callLater(root.finishReturn) // qmllint disable type
            }
            onBusyChanged: if (!busy && root.returning) root.finishReturn()
        }
    }
    Component.onCompleted: Util.closePopupsOnBackButton(root)

    Connections {
        target: XRoute
        function onNavigate(route: string, args: var) { root.open(route, args) }
    }

    function finishReturn() {
        if (!root.returning || stack.busy)
            return
        root.returning = false
        if (stack.currentItem !== null)
            root.returnFocus(stack.currentItem)
    }

    // An opener: the control (null once it is gone) and whether its ring showed.
    Component {
        id: openerComponent
        QtObject {
            property Item item
            property bool ring
        }
    }

    Component {
        id: shortcutSheetComponent
        ShortcutSheet {}
    }

    StorageNoticeDialog {}

    SnackBarHost {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    // The mouse's back button anywhere over the screens (over a popup, closePopupsOnBackButton
    // closes it first). Only that button is taken: every other press, the wheel and hovering
    // reach the screen below.
    MouseArea {
        objectName: "backButtonArea"
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.BackButton
        onClicked: root.backOrClose()
    }

    // Escape: an open dialog or sheet takes it first (Qt holds the window's shortcuts back
    // while a popup that closes on Escape is up), else Back.
    Shortcut {
        sequence: "Escape"
        enabled: stack.depth > 1
        onActivated: root.back()
    }
    // Alt+Left is Linux's Back key: naming both would make the shortcut ambiguous. Unlike
    // Escape it is not held back by a popup, which it closes as Escape would.
    Shortcut {
        sequences: ["Alt+Left", "Back"]
        context: Qt.ApplicationShortcut
        onActivated: root.backOrClose()
        onActivatedAmbiguously: root.backOrClose()
    }
    Shortcut {
        sequence: "Alt+Home"
        context: Qt.ApplicationShortcut
        onActivated: root.home()
    }
    // Qt 6.4's qmllint cannot look up QtQuick's StandardKey.
    // In the reader Ctrl+F finds in the item; Ctrl+K opens the site search everywhere.
    Shortcut {
        sequences: ["Ctrl+F", StandardKey.Find] // qmllint disable unqualified
        enabled: root.screenName !== "pageSearch" && root.screenName !== "pageSingle"
        onActivated: XRoute.search()
        onActivatedAmbiguously: XRoute.search()
    }
    Shortcut {
        sequence: "Ctrl+K"
        enabled: root.screenName !== "pageSearch"
        onActivated: XRoute.search()
    }
    Shortcut {
        sequences: ["Ctrl++", "Ctrl+="]
        onActivated: root.stepFontSize(1)
    }
    Shortcut {
        sequence: "Ctrl+-"
        onActivated: root.stepFontSize(-1)
    }
    Shortcut {
        sequence: "Ctrl+0"
        onActivated: ThemeProvider.changeFontSize(Util.defaultFontSize())
    }
    Shortcut {
        sequence: "F1"
        onActivated: root.showShortcuts()
    }
    // The window starts in full screen; F11 leaves it and goes back.
    Shortcut {
        sequence: "F11"
        context: Qt.ApplicationShortcut
        onActivated: root.toggleFullScreen()
    }
    // "?" is typed text while a field has the focus.
    Shortcut {
        sequence: "?"
        enabled: !(root.Window.activeFocusItem instanceof TextInput) && !(root.Window.activeFocusItem instanceof TextEdit)
        onActivated: root.showShortcuts()
    }
}
