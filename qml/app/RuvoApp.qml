pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The application frame: the route table on a stack of screens. A route opened through
// XRoute puts its screen on top; closing it returns to the screen below.
Item {
    id: root

    readonly property alias stack: stack
    // XRoute holds the route table and lets only its routes through. Screens are named by
    // address, so that each is compiled when first opened.
    function open(route: string, args: var) {
        stack.push(XRoute.screenOf(route), args)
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

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        focus: true
        Component.onCompleted: root.open(XRoute.routeNames[0], {})
    }
    Component.onCompleted: Util.closePopupsOnBackButton(root)

    Connections {
        target: XRoute
        function onNavigate(route: string, args: var) { root.open(route, args) }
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
    // Qt 6.4's qmllint cannot look up QtQuick's StandardKey.
    Shortcut {
        sequences: ["Ctrl+F", StandardKey.Find] // qmllint disable unqualified
        enabled: root.screenName !== "pageSearch"
        onActivated: XRoute.search()
        onActivatedAmbiguously: XRoute.search()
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
