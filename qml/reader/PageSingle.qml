// No bound component behaviour here: the bodies are components handed to LoadingScaffold,
// which Qt 6.4 cannot give bound components. Without it, Qt 6.4's qmllint cannot follow the
// ids those components use, so its "unqualified" check is off inside them.
import QtQuick
import QtQuick.Controls
import Velmora

// The reader: one item with its lines, its body and its neighbours (ReaderBody, ReaderHeader,
// ReaderFooter), or the "not found" page. The app bar shares, copies and opens the settings.
// Left and Right open the previous and next item; Alt+Left stays the window's Back.
LoadingScaffold {
    id: root

    // The route argument: the Post to show, or nothing (undefined, null) for an item that was
    // not found.
    property var post
    // For an item that was not found: the number or "<post type>/<slug>" asked for, if known.
    property string missing
    // Opened from search: the item starts at its top, not at the place reached before.
    property bool fromStart: false
    // Built again from the reader's history: the block and share to go back to (-1: none).
    property int returnBlock: -1
    property real returnShare: 0
    // Opened at a mark (the marks screen): the mark flashed at returnBlock (0 for none).
    property real flashMark: 0
    readonly property alias pageState: singleState
    readonly property alias bookmarkSheet: bookmarkSheet
    readonly property bool isActive: root.StackView.view === null || root.StackView.status === StackView.Active
    // On top of the stack, also while it slides in: a quick second Right belongs to it.
    readonly property bool isCurrent: root.StackView.view === null || root.StackView.view.currentItem === root
    readonly property alias placeNotice: placeNotice
    readonly property FindBar findBar: tools.findBar
    // A step asked for before that neighbour was known: -1 previous, 1 next, 0 none.
    property int pendingStep: 0

    // The previous (-1) or next (1) item, once its query has answered.
    function step(direction: int) {
        if (!root.isCurrent || !singleState.hasPost) {
            root.pendingStep = 0
            return
        }
        const known = direction > 0 ? singleState.nextKnown : singleState.prevKnown
        root.pendingStep = known ? 0 : direction
        if (!known)
            return
        // The neighbour's query gives the whole stored item, as a look-up by its id would.
        if (direction > 0 && singleState.hasNext)
            XRoute.openPost(singleState.nextPost)
        else if (direction < 0 && singleState.hasPrev)
            XRoute.openPost(singleState.prevPost)
    }
    function openPrev() { root.step(-1) }
    function openNext() { root.step(1) }
    // Back to the home screen at the bottom of the stack.
    function goHome() {
        const view = root.StackView.view
        if (view && view.depth > 1)
            view.pop(null)
        else
            XRoute.open("/", {})
    }
    // Find in the item: the bar over the body, looking from the block at the top of the view.
    function openFind() {
        const body = root.bodyItem as ReaderBody
        if (body !== null)
            tools.openFind(body.bodyText.position(Math.max(0, body.topIndex()), 0))
    }
    // Reads the item aloud from the selection, else from the block at the top of the view.
    function readAloud() {
        const body = root.bodyItem as ReaderBody
        if (body === null)
            return
        // A message that stays as it was is shown again here; a new one shows itself.
        const before = body.readAloud.message
        tools.showReadAloud()
        body.readAloud.read(Math.max(0, body.topIndex()))
        if (before !== "" && body.readAloud.message === before)
            Toast.show(before)
    }
    function savePdf() { tools.savePdf() }
    // What the reader's history keeps of this reader to build it again: the item and the place.
    function historyEntry(): var {
        if (!singleState.hasPost)
            return { missing: root.missing }
        const body = root.bodyItem as ReaderBody
        return {
            post: root.post,
            fromStart: root.fromStart,
            returnBlock: body !== null ? body.anchorIndex : root.returnBlock,
            returnShare: body !== null ? body.anchorShare : root.returnShare
        }
    }

    objectName: "pageSingle"
    title: singleState.hasPost ? singleState.item.postTitle : qsTr("Not found")
    actions: [
        IconBtn {
            objectName: "singleShare"
            visible: singleState.hasPost
            iconName: "share"
            toolTip: qsTr("শেয়ার")
            onClicked: singleState.share()
        },
        IconBtn {
            objectName: "singleReadAloud"
            visible: singleState.hasPost
            iconName: "record_voice_over"
            toolTip: qsTr("পড়ে শোনান")
            onClicked: root.readAloud()
        },
        IconBtn {
            objectName: "singleSavePdf"
            visible: singleState.hasPost
            iconName: "save_alt"
            toolTip: qsTr("PDF হিসেবে সংরক্ষণ করুন")
            onClicked: root.savePdf()
        },
        IconBtn {
            objectName: "singleCopy"
            visible: singleState.hasPost
            iconName: "content_copy"
            toolTip: qsTr("পুরো কনটেন্ট কপি করুন")
            onClicked: singleState.copy()
        },
        BtnSettings {}
    ]
    body: singleState.hasPost ? readerBody : notFoundBody

    PageSingleState {
        id: singleState
        post: root.post
    }

    BookmarkSheet {
        id: bookmarkSheet
        post: singleState.item
    }

    ReaderTools {
        id: tools
        anchors.fill: parent
        // Above the place notice: the reading-aloud bar shows where the notice does.
        z: 2
        pageState: singleState
        body: root.bodyItem as ReaderBody
        onFindDismissed: tools.body?.forceActiveFocus()
    }

    PlaceNotice {
        id: placeNotice
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: implicitWidth
        onStartFromTop: {
            const flick = root.bodyItem as ListView
            if (flick !== null)
                flick.positionViewAtBeginning()
        }
    }

    // qmllint disable unqualified
    Component {
        id: notFoundBody
        Item {
            Column {
                anchors.centerIn: parent
                width: parent.width - 40
                spacing: 20

                GetText {
                    objectName: "singleNotFound"
                    width: parent.width
                    text: root.missing !== "" ? qsTr("%1 নম্বরের কোন কনটেন্ট নেই।").arg(root.missing) : qsTr("Not found!")
                    tag: "p"
                    align: Text.AlignHCenter
                }
                Button {
                    objectName: "singleNotFoundHome"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("মুলপাতায় যান")
                    onClicked: root.goHome()
                }
            }
        }
    }

    Component {
        id: readerBody
        ReaderBody {
            pageState: singleState
            fromStart: root.fromStart
            returnBlock: root.returnBlock
            returnShare: root.returnShare
            flashMark: root.flashMark
            keysActive: root.isActive && !bookmarkSheet.visible && !(tools.pdfDialog?.visible ?? false)
            onPlaceReturned: percent => placeNotice.show(percent)
            onBookmarkRequested: bookmarkSheet.open()
            onPrevRequested: root.openPrev()
            onNextRequested: root.openNext()
        }
    }
    // qmllint enable unqualified

    ReaderKeys {
        page: root
    }

    // The neighbours are asked for once when the screen is made and for each item its state
    // is given later; appearance changes redraw them without asking again.
    Connections {
        target: singleState
        function onPostChanged() { singleState.loadNeighbours() }
        function onPrevChanged() {
            if (root.pendingStep < 0 && singleState.prevKnown)
                root.step(-1)
        }
        function onNextChanged() {
            if (root.pendingStep > 0 && singleState.nextKnown)
                root.step(1)
        }
    }
    Component.onCompleted: singleState.loadNeighbours()
    // Another screen over this one, or the window going: the place is written now.
    // Leaving the item stops reading it aloud.
    onIsActiveChanged: {
        if (root.isActive)
            return
        const body = root.bodyItem as ReaderBody
        if (body !== null)
            body.readAloud.stop()
        ReadingLog.flush()
    }
}
