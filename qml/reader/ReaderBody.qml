// No bound component behaviour here: the rows, the header and the footer are components that
// ListView creates, which Qt 6.4 cannot give bound components, so qmllint's "unqualified" check
// is off inside them. The lines themselves live in bound files (ReaderHeader, ReaderFooter).
import QtQuick
import QtQuick.Controls
import Velmora

// The reader's body: its blocks are the list's rows, made as they scroll into view, so that a
// long item opens as fast as a short one; the lines above and below are its header and footer.
// It keeps the block at the top of the view through a relayout, goes back to the place reached
// before when the item is opened again, and notes the place and how much has been read.
ListView {
    id: flick

    required property PageSingleState pageState
    // Opened from search: the item starts at its top, not at the place reached before.
    property bool fromStart: false
    // A place to go back to whatever the reading log says (an entry of the reader's history);
    // -1 for none.
    property int returnBlock: -1
    property real returnShare: 0
    // With returnBlock: the mark to flash there once the view has gone to it (0 for none).
    property real flashMark: 0
    // The keys scroll the list.
    property bool keysActive: true

    readonly property var space: XSize.getSpaceSingle(width)
    // The body as one text, with its selection and the hits of a find in the item.
    readonly property alias bodyText: bodyTextState
    readonly property alias controls: controls
    // The item's highlights and notes, and reading it aloud.
    readonly property alias itemMarks: itemMarks
    readonly property alias readAloud: readAloud
    readonly property LinkCursor linkCursor: (flick.headerItem as ReaderHeader)?.linkCursor ?? null
    readonly property post item: flick.pageState.item

    // The block at the top of the view and how far into it the view starts (a share of its
    // height), kept while reading so that a relayout can return to it.
    property int anchorIndex: -1
    property real anchorShare: 0
    property bool relayoutPending: false
    // The item whose place is recorded: set once the view has gone back to the place reached
    // before (or stayed at the top), so that the opening itself records nothing.
    property int recordedId: 0
    // Until the view has gone back to a place, the list lays out no rows below the top of the
    // view: the rows of the body's top, made as the blocks come in, would be dropped at once
    // for those at the place.
    property bool placeAhead: flick.returnBlock >= 0
        || (ReadingLog.loaded && ReadingPlace.returnsTo(ReadingLog.recordOf(flick.item.ID), flick.fromStart, 2147483647))

    // The view went back to the place reached before; `percent` is how far the item was read.
    signal placeReturned(int percent)
    signal bookmarkRequested()
    signal prevRequested()
    signal nextRequested()

    // The row of the body's block at the top of the view; -1 in the header. Rows span the list's
    // width: the middle is always inside the centred column.
    function topIndex(): int {
        return flick.indexAt(flick.width / 2, flick.contentY + 1)
    }
    // How much of the body has been on screen, 0 to 1 (ReadingPlace.progress): by the row at the
    // view's bottom, or by the last row once the view ends below it; notMeasured when the list
    // has laid out no row there.
    function progress(): real {
        const bottom = flick.contentY + flick.height
        const header = flick.headerItem
        const bodyTop = header !== null ? header.y + header.height : flick.originY
        let index = flick.indexAt(flick.width / 2, bottom - 1)
        if (index < 0) {
            const last = flick.itemAtIndex(flick.count - 1) as Item
            if (last !== null && last.y + last.height <= bottom)
                index = flick.count - 1
        }
        const row = index >= 0 ? flick.itemAtIndex(index) as Item : null
        if (row === null)
            return ReadingPlace.progress(flick.count, bottom, bodyTop, -1, 0, 0)
        return ReadingPlace.progress(flick.count, bottom, bodyTop, index, row.y, row.height)
    }
    // Once the body and the reading log are both there: back to the place of the history entry,
    // or to the place reached before (ReadingPlace.returnsTo), then record from here on.
    function restorePlace() {
        if (flick.recordedId !== 0 || flick.count === 0 || !ReadingLog.loaded)
            return
        const id = flick.item.ID
        const record = ReadingLog.recordOf(id)
        ReadingLog.opened(id)
        let returned = false
        // First the place's own row alone, then the rows around it.
        const ahead = flick.returnBlock >= 0 && flick.returnBlock < flick.count ? flick.returnBlock
            : ReadingPlace.returnsTo(record, flick.fromStart, flick.count) ? record.block : -1
        if (flick.placeAhead && ahead >= 0)
            flick.positionViewAtIndex(ahead, ListView.Beginning)
        flick.placeAhead = false
        if (flick.returnBlock >= 0 && flick.returnBlock < flick.count) {
            flick.anchorIndex = flick.returnBlock
            flick.anchorShare = flick.returnShare
            flick.returnToAnchor()
            // Flashed once its block's row draws it (BlockMarks).
            if (flick.flashMark !== 0)
                itemMarks.flashMark = flick.flashMark
        } else if (ReadingPlace.returnsTo(record, flick.fromStart, flick.count)) {
            flick.anchorIndex = record.block
            flick.anchorShare = record.blockShare
            flick.returnToAnchor()
            returned = true
        }
        flick.recordedId = id
        flick.recordPlace()
        // After the place is noted: a figure the place contradicts has been replaced by then.
        if (returned)
            flick.placeReturned(ReadingLog.recordOf(id).percent)
    }
    function recordPlace() {
        if (flick.recordedId === 0 || flick.relayoutPending)
            return
        const progress = flick.progress()
        if (flick.anchorIndex >= 0)
            ReadingLog.notePlace(flick.recordedId, flick.anchorIndex, flick.anchorShare, progress)
        else
            ReadingLog.notePlace(flick.recordedId, 0, 0, progress)
        if (progress >= 1)
            ReadingLog.noteFinished(flick.recordedId)
    }
    function keepAnchor() {
        if (flick.relayoutPending)
            return
        flick.anchorIndex = -1
        flick.anchorShare = 0
        const index = flick.topIndex()
        if (index < 0)
            return
        const row = flick.itemAtIndex(index) as Item
        if (row === null || row.height <= 0)
            return
        flick.anchorIndex = index
        flick.anchorShare = ReadingPlace.shareInto(flick.contentY, row.y, row.height)
    }
    // A new width, height, text size or theme lays the rows out anew; the view goes back to the
    // block it started with once that is done.
    function relayout() {
        if (flick.anchorIndex < 0 || flick.relayoutPending)
            return
        flick.relayoutPending = true
        Qt.callLater(flick.returnToAnchor) // qmllint disable type
    }
    function returnToAnchor() {
        // Moving the view must not take a new anchor on the way: the share would be lost.
        flick.relayoutPending = true
        flick.forceLayout()
        if (flick.anchorIndex >= 0 && flick.anchorIndex < flick.count) {
            flick.positionViewAtIndex(flick.anchorIndex, ListView.Beginning)
            const row = flick.itemAtIndex(flick.anchorIndex) as Item
            if (row !== null)
                flick.contentY = ReadingPlace.viewTopFor(row.y, row.height, flick.anchorShare)
        }
        flick.relayoutPending = false
    }

    objectName: "singleFlick"
    // The list has no highlight to show; the default one would glide after the first block's
    // estimated place at 400 px/s, drawing frames for minutes in a long body.
    highlightFollowsCurrentItem: false
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    model: flick.pageState.blocks
    // With a screen reader every row is made, a few a frame, so that it reads on to the end.
    cacheBuffer: ScreenReader.active ? 100000000 : 320
    displayMarginEnd: flick.placeAhead ? -flick.height : 0
    // The count comes while the list takes the model in: the place is restored once it is in.
    onCountChanged: Qt.callLater(flick.restorePlace) // qmllint disable type
    Component.onCompleted: flick.restorePlace()
    Component.onDestruction: ReadingLog.flush()
    onContentYChanged: { flick.keepAnchor(); flick.recordPlace() }
    onWidthChanged: flick.relayout()
    // Escape stops reading aloud, before it is the window's Back.
    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape && readAloud.active }
    Keys.onEscapePressed: (event) => { event.accepted = readAloud.active; readAloud.stop() }
    onHeightChanged: flick.relayout()

    Connections {
        target: ReadingLog
        function onLoadedChanged() { flick.restorePlace() }
    }
    Connections {
        target: ThemeProvider
        function onFontSizeChanged() { flick.relayout() }
        function onUserContentFontChanged() { flick.relayout() }
        function onActualThemeChanged() { flick.relayout() }
        function onHtmlStyleSheetChanged() { flick.relayout() }
        function onAppFontChanged() { flick.relayout() }
    }

    BodyTextState {
        id: bodyTextState
        blocks: flick.pageState.blocks
    }
    ItemMarks {
        id: itemMarks
        postId: flick.item.ID
        postTitle: flick.item.postTitle
        body: bodyTextState
    }
    BodyReadAloud {
        id: readAloud
        body: bodyTextState
        view: flick
        controls: controls
    }
    BodyControls {
        id: controls
        view: flick
        bodyText: bodyTextState
        itemMarks: flick.itemMarks
        active: flick.visible && flick.keysActive
    }
    BrowseKeys {
        flickable: flick
        active: flick.visible && flick.keysActive
    }

    // qmllint disable unqualified
    // 8. The body (ReaderRow).
    delegate: ReaderRow {
        view: flick
        width: flick.width
        sidePadding: flick.space.sidePadding
        bodyText: bodyTextState
        focusedLink: flick.linkCursor !== null && flick.linkCursor.activeFocus && flick.linkCursor.block === index
                     ? flick.linkCursor.link : -1
        itemMarks: flick.itemMarks
        readAloud: flick.readAloud
    }
    header: ReaderHeader {
        width: flick.width
        pageState: flick.pageState
        view: flick
        bodyText: bodyTextState
        onBookmarkRequested: flick.bookmarkRequested()
        onLinkMenuRequested: (link) => controls.openMenu(link, flick, 24, 24)
    }
    footer: ReaderFooter {
        width: flick.width
        pageState: flick.pageState
        onPrevRequested: flick.prevRequested()
        onNextRequested: flick.nextRequested()
    }
    // qmllint enable unqualified
}
