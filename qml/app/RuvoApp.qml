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

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        focus: true
        Component.onCompleted: root.open(XRoute.routeNames[0], {})
    }

    Connections {
        target: XRoute
        function onNavigate(route: string, args: var) { root.open(route, args) }
    }

    StorageNoticeDialog {}

    SnackBarHost {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    // Qt 6.4's qmllint cannot look up QtQuick's StandardKey.
    Shortcut {
        sequences: [StandardKey.Back, "Escape", "Alt+Left"] // qmllint disable unqualified
        enabled: stack.depth > 1
        onActivated: root.back()
    }
}
