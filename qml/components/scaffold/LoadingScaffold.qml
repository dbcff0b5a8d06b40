pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A screen frame. Until the theme has loaded it shows only a progress indicator on a pale
// backdrop; afterwards the app bar, and the body or, while loading, a progress indicator.
// The body is created anew each time loading ends.
Page {
    id: root

    property bool isLoading: false
    property alias actions: appBar.actions
    property Component body: null
    property Drawer drawer: null
    property Component floatingActionButton: null
    property bool showBack: root.StackView.index > 0
    readonly property alias bodyItem: bodyLoader.item
    readonly property alias floatingItem: fabLoader.item

    signal titleTap()

    background: Rectangle {
        color: ThemeProvider.isLoaded ? ThemeProvider.col.backgroundCard : Qt.rgba(1, 1, 1, 0.24)
    }

    header: DefaultAppBar {
        id: appBar
        visible: ThemeProvider.isLoaded
        title: root.title
        showMenu: root.drawer !== null
        showBack: root.showBack
        onTitleTap: root.titleTap()
        onMenuTap: root.drawer.open()
        onBackTap: if (root.StackView.view) root.StackView.view.pop()
    }

    Loader {
        id: bodyLoader
        objectName: "scaffoldBody"
        anchors.fill: parent
        active: ThemeProvider.isLoaded && !root.isLoading
        sourceComponent: root.body
    }

    ProgressRing {
        objectName: "scaffoldProgress"
        anchors.centerIn: parent
        visible: !ThemeProvider.isLoaded || root.isLoading
    }

    Loader {
        id: fabLoader
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        active: ThemeProvider.isLoaded
        sourceComponent: root.floatingActionButton
    }

    // A drawer handed over as a value still needs a place in this screen's window.
    function attachDrawer() {
        if (drawer && !drawer.parent)
            drawer.parent = root
    }
    onDrawerChanged: attachDrawer()
    Component.onCompleted: attachDrawer()
}
