import QtQuick
import QtQuick.Controls
import Velmora

// The application frame: the route table on a stack of screens. A route opened through
// XRoute puts its screen on top; closing it returns to the screen below.
Item {
    id: root

    readonly property alias stack: stack
    // Route name → screen, in the order of XRoute.routeNames. Screens not built yet open a
    // plain page that says so. Screens other than the first are named by address, so that
    // they are compiled when first opened rather than before the first frame.
    readonly property var routes: ({
        "/": homePage,
        "/single": "qrc:/Velmora/page/PageSingle.qml",
        "/single-author": null,
        "/single-series": "qrc:/Velmora/page/PageSingle.qml",
        "/author": null,
        "/lists": null,
        "/settings": "qrc:/Velmora/page/PageSettings.qml",
        "/search": null,
        "/bookmarks": null,
        "/create-folder": null
    })

    function open(route, args) {
        const page = routes[route]
        if (page)
            stack.push(page, args)
        else
            stack.push(placeholderPage, { routeName: route })
    }

    Component { id: homePage; MyHomePage {} }
    Component { id: placeholderPage; PagePlaceholder {} }

    function back() {
        if (stack.depth > 1)
            stack.pop()
    }

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        focus: true
        Component.onCompleted: root.open("/", {})
    }

    Connections {
        target: XRoute
        function onNavigate(route, args) { root.open(route, args) }
    }

    SnackBarHost {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    Shortcut {
        sequences: [StandardKey.Back, "Escape", "Alt+Left"]
        enabled: stack.depth > 1
        onActivated: root.back()
    }
}
