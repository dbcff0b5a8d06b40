// No bound component behaviour: Qt 6.4's Loader cannot make a bound component, not even one
// of its own file (the app bar's). Without it, Qt 6.4's qmllint cannot follow the ids that
// the app bar component uses, so its "unqualified" check is off inside that component.
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velmora

// A screen frame. Until the theme has loaded it shows only a progress indicator on a pale
// backdrop; afterwards the app bar, and the body or, while loading, a progress indicator.
// The app bar and the body are made only once the theme has loaded, so that their texts are
// laid out once, in the chosen fonts. The body is created anew each time loading ends. A
// loadError covers the body (and stops the progress indicator) with the reason and Retry.
Page {
    id: root

    property bool isLoading: false
    // Why the screen's content could not be had; empty while there is no failure.
    property string loadError
    // What else the user can do about it, under the reason.
    property string loadErrorHint
    // The object name of the error's column (its text and button add "Text" and "Retry").
    property string loadErrorName: "loadError"
    property list<Item> actions
    property Component body: null
    property T.Drawer drawer: null
    // The menu button shows when there is a drawer; a screen that makes its drawer on first
    // use sets this and answers menuRequested.
    property bool hasMenu: drawer !== null
    property Component floatingActionButton: null
    property bool showBack: root.StackView.index > 0
    readonly property alias bodyItem: bodyLoader.item
    readonly property alias floatingItem: fabLoader.item

    signal titleTap()
    // The menu was tapped while there was no drawer yet.
    signal menuRequested()
    // The error's Retry was tapped.
    signal retry()

    // A screen reader names the screen by its title.
    Accessible.name: title

    background: Rectangle {
        color: ThemeProvider.isLoaded ? ThemeProvider.col.backgroundCard : Qt.rgba(1, 1, 1, 0.24)
    }

    header: Loader {
        active: ThemeProvider.isLoaded
        sourceComponent: appBarComponent
    }

    // qmllint disable unqualified
    Component {
        id: appBarComponent
        DefaultAppBar {
            title: root.title
            actions: root.actions
            showMenu: root.hasMenu
            showBack: root.showBack
            onTitleTap: root.titleTap()
            onMenuTap: root.drawer ? root.drawer.open() : root.menuRequested()
            onBackTap: if (root.StackView.view) root.StackView.view.pop()
        }
    }
    // qmllint enable unqualified

    Loader {
        id: bodyLoader
        objectName: "scaffoldBody"
        anchors.fill: parent
        active: ThemeProvider.isLoaded && !root.isLoading
        sourceComponent: root.body
    }

    // Over the body, below the floating button.
    Rectangle {
        anchors.fill: parent
        visible: ThemeProvider.isLoaded && root.loadError !== ""
        color: ThemeProvider.col.backgroundCard

        LoadError {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 600)
            name: root.loadErrorName
            message: root.loadError
            hint: root.loadErrorHint
            onRetry: root.retry()
        }
    }

    ProgressRing {
        objectName: "scaffoldProgress"
        anchors.centerIn: parent
        visible: !ThemeProvider.isLoaded || (root.isLoading && root.loadError === "")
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
