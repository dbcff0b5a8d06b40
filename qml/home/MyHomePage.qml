// No bound component behaviour here: the body and floating-button components are handed to
// LoadingScaffold, whose Loaders Qt 6.4 cannot give bound components. Without it, Qt 6.4's
// linter cannot follow the ids those components use, so its "unqualified" check is off
// inside them.
import QtQuick
import QtQuick.Controls
import Velmora

// The home screen: one page of one post type's archive, the drawer that switches the type,
// the search and settings buttons, and the floating jump and bookmarks buttons.
LoadingScaffold {
    id: root

    readonly property alias pageState: homeState
    // Made on first use: the home screen's first frame does not wait for it. The dialogs and
    // the drawer are named by address, so that their types are loaded only when first made.
    property Popup jumpModal: null
    // Made once the first page is on screen, or at once when the menu is tapped before.
    property Drawer appDrawer: null
    readonly property string postType: homeState.archive.postType !== "" ? homeState.archive.postType : "post"

    objectName: "myHomePage"
    title: homeState.title
    isLoading: homeState.loading && homeState.error === ""
    loadError: homeState.error
    loadErrorHint: qsTr("আবার চেষ্টা করতে শিরোনামে ট্যাপ করুন, বা মেনু থেকে একটি আর্কাইভ বেছে নিন।")
    loadErrorName: "homeLoadError"
    actions: [
        BtnSearch {},
        BtnSettings {}
    ]
    drawer: appDrawer
    hasMenu: true
    onMenuRequested: makeDrawer().open()
    // qmllint disable unqualified
    floatingActionButton: Component {
        FloatingBtn {
            objectName: "floatingBtn"
            onJump: {
                if (!root.jumpModal)
                    root.jumpModal = Qt.createComponent("qrc:/Velmora/home/JumpModal.qml").createObject(root)
                root.jumpModal.open()
            }
        }
    }
    body: Component {
        ComponentArchive {
            archive: homeState.archive
            // Above the first page only: later pages are the user's own paging.
            lead: homeState.archive.currentPage <= 1 ? continueCard : null
            onPageChange: (page) => homeState._load(page, homeState.archive.postType, true)
        }
    }
    Component {
        id: continueCard
        ContinueCard {}
    }
    // qmllint enable unqualified
    onTitleTap: homeState._loadFirstPage(root.postType, true)
    onRetry: homeState.retry()

    MyHomePageState {
        id: homeState
    }

    function makeDrawer(): Drawer {
        if (!appDrawer) {
            appDrawer = Qt.createComponent("qrc:/Velmora/home/AppDrawer.qml").createObject(root, {
                postType: Qt.binding(() => homeState.archive.postType)
            })
        }
        return appDrawer
    }

    // The drawer's archive entries switch the archive.
    Connections {
        target: root.appDrawer
        function onArchiveTap(slug: string) { homeState.onArchiveTap(slug) }
    }

    // Shortly after the first page has been drawn, so that its frame does not wait for the
    // drawer.
    Timer {
        interval: 50
        running: root.appDrawer === null && !homeState.loading
        onTriggered: root.makeDrawer()
    }

    // The stored update answer, looked at once per home screen.
    UpdateNotice {
        id: updateNotice
        onShowRequested: (latestVersion, updateInfo) => {
            Qt.createComponent("qrc:/Velmora/home/UpdateModal.qml").createObject(root)
                .showUpdateModal(latestVersion, updateInfo)
        }
    }


    // An "AUTO" or "SYSTEM" theme is resolved again whenever the screen is built or resized.
    onWidthChanged: ThemeProvider.checkAutoTheme()
    onHeightChanged: ThemeProvider.checkAutoTheme()
    Component.onCompleted: {
        updateNotice._showUpdateModalIF()
        ThemeProvider.checkAutoTheme()
    }
}
