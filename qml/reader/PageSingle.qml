// No bound component behaviour here: the body, the list's header and footer and the card
// pieces are components handed to LoadingScaffold, ListView and XTile, which Qt 6.4 cannot
// give bound components. Without it, Qt 6.4's qmllint cannot follow the ids those components
// use, so its "unqualified" check is off inside them.
import QtQuick
import QtQuick.Controls
import Velmora

// The reader: one item with its serial, title, writer, date, reading time, id, image, the PDF
// and bookmark tiles, the body, the writer box, the previous and next items of its kind and
// the footer. The app bar shares, copies and opens the settings. Left and Right open the
// previous and next item; Alt+Left stays the window's Back.
LoadingScaffold {
    id: root

    // The route argument: the Post to show, or nothing (undefined, null) for an item that was
    // not found.
    property var post
    // For an item that was not found: the number or "<post type>/<slug>" asked for, if known.
    property string missing
    // Opened from search: the item starts at its top, not at the place reached before.
    property bool fromStart: false
    readonly property alias pageState: singleState
    readonly property alias bookmarkSheet: bookmarkSheet
    readonly property bool isActive: root.StackView.view === null || root.StackView.status === StackView.Active
    readonly property alias placeNotice: placeNotice

    function openPrev() {
        if (singleState.hasPrev)
            XRoute.singleById(singleState.prevPost.ID)
    }
    // Back to the home screen at the bottom of the stack.
    function goHome() {
        const view = root.StackView.view
        if (view && view.depth > 1)
            view.pop(null)
        else
            XRoute.open("/", {})
    }
    function openNext() {
        if (singleState.hasNext)
            XRoute.singleById(singleState.nextPost.ID)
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
        // The body's blocks are the list's rows, made as they scroll into view, so that a long
        // item opens as fast as a short one; the lines above and below are its header and footer.
        ListView {
            id: flick
            readonly property var space: XSize.getSpaceSingle(width)
            readonly property post item: singleState.item

            // The block at the top of the view and how far into it the view starts (a share
            // of its height), kept while reading so that a relayout can return to it.
            property int anchorIndex: -1
            property real anchorShare: 0
            property bool relayoutPending: false
            // The item whose place is recorded: set once the view has gone back to the place
            // reached before (or stayed at the top), so that the opening itself records nothing.
            property int recordedId: 0

            // The row of the body's block at the top of the view; -1 in the header.
            function topIndex(): int {
                return flick.indexAt(0, flick.contentY + 1)
            }
            // How much of the body has been on screen, 0 to 1, by the block at the bottom.
            function progress(): real {
                const bottom = flick.contentY + flick.height
                const header = flick.headerItem
                if (flick.count === 0 || (header !== null && bottom <= header.y + header.height))
                    return 0
                const index = flick.indexAt(0, bottom - 1)
                return index < 0 ? 1 : (index + 1) / flick.count
            }
            // The last block's bottom is on screen.
            function atBodyEnd(): bool {
                const last = flick.itemAtIndex(flick.count - 1) as Item
                return last !== null && last.y + last.height <= flick.contentY + flick.height + 1
            }
            // Once the body and the reading log are both there: back to the place reached
            // before (unless the item was read to the end or is opened from search), then
            // record from here on.
            function restorePlace() {
                if (flick.recordedId !== 0 || flick.count === 0 || !ReadingLog.loaded)
                    return
                const id = flick.item.ID
                const record = ReadingLog.recordOf(id)
                ReadingLog.opened(id)
                if (!root.fromStart && record.valid && !record.finished && record.hasPlace
                        && record.block < flick.count) {
                    flick.anchorIndex = record.block
                    flick.anchorShare = record.blockShare
                    flick.returnToAnchor()
                    placeNotice.show(record.percent)
                }
                flick.recordedId = id
                flick.recordPlace()
            }
            function recordPlace() {
                if (flick.recordedId === 0 || flick.relayoutPending)
                    return
                if (flick.anchorIndex >= 0)
                    ReadingLog.notePlace(flick.recordedId, flick.anchorIndex, flick.anchorShare, flick.progress())
                else
                    ReadingLog.notePlace(flick.recordedId, 0, 0, flick.progress())
                if (flick.atBodyEnd())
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
                flick.anchorShare = (flick.contentY - row.y) / row.height
            }
            // The list signals its new count while it takes the model in, before it goes to
            // the start: the place is restored once that is done.
            onCountChanged: Qt.callLater(flick.restorePlace) // qmllint disable type
            Component.onCompleted: flick.restorePlace()
            Component.onDestruction: ReadingLog.flush()
            // A new width, height, text size or theme lays the rows out anew; the view goes
            // back to the block it started with once that is done.
            function relayout() {
                if (flick.anchorIndex < 0 || flick.relayoutPending)
                    return
                flick.relayoutPending = true
                Qt.callLater(flick.returnToAnchor) // qmllint disable type
            }
            function returnToAnchor() {
                flick.forceLayout()
                if (flick.anchorIndex >= 0 && flick.anchorIndex < flick.count) {
                    flick.positionViewAtIndex(flick.anchorIndex, ListView.Beginning)
                    const row = flick.itemAtIndex(flick.anchorIndex) as Item
                    if (row !== null)
                        flick.contentY = row.y + flick.anchorShare * row.height
                }
                flick.relayoutPending = false
            }

            objectName: "singleFlick"
            // The list has no highlight to show; the default one would glide after the first
            // block's estimated place at 400 px/s, drawing frames for minutes in a long body.
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            model: singleState.blocks
            onContentYChanged: {
                flick.keepAnchor()
                flick.recordPlace()
            }
            onWidthChanged: flick.relayout()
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

            BrowseKeys {
                flickable: flick
                active: flick.visible && root.isActive && !bookmarkSheet.visible
            }

            // 8. The body: margin 10 left, right and bottom.
            delegate: Item {
                id: blockRow
                required property htmlBlock modelData

                width: flick.width
                implicitHeight: blockLoader.implicitHeight

                PostBlock {
                    id: blockLoader
                    x: flick.space.sidePadding + 10
                    width: flick.width - 2 * flick.space.sidePadding - 20
                    block: blockRow.modelData
                }
            }

            header: Item {
                width: flick.width
                implicitHeight: headerColumn.implicitHeight

                Column {
                    id: headerColumn
                    x: flick.space.sidePadding
                    width: flick.width - 2 * flick.space.sidePadding

                    // 1. The serial line, for the post types that show serials. Hovering it
                    // says what the number is.
                    Item {
                        objectName: "singleSerial"
                        visible: singleState.serialLine !== ""
                        width: headerColumn.width
                        implicitHeight: serialRow.implicitHeight + 10

                        Row {
                            id: serialRow
                            y: 10
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 5

                            HoverHandler {
                                id: serialHover
                            }
                            ToolTip {
                                objectName: "singleSerialTip"
                                visible: serialHover.hovered
                                delay: 500
                                text: qsTr("আর্কাইভে এই কনটেন্টের ক্রমিক নম্বর")
                            }
                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "outlined_flag"
                                size: 16
                            }
                            GetText {
                                objectName: "singleSerialText"
                                Accessible.description: qsTr("আর্কাইভে এই কনটেন্টের ক্রমিক নম্বর")
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, headerColumn.width - 40 - 21)
                                text: singleState.serialLine
                                tag: "p3"
                                align: Text.AlignHCenter
                            }
                        }
                    }
                    // 2. The title in the content font.
                    GetText {
                        objectName: "singleTitle"
                        width: headerColumn.width
                        leftPadding: 20
                        rightPadding: 20
                        topPadding: 5
                        text: DisplayText.ltr(flick.item.postTitle)
                        tag: "h2"
                        fontFamily: ThemeProvider.userContentFont
                        fontSize: ThemeProvider.fontSize * 1.3
                        weight: Font.Bold
                        align: Text.AlignHCenter
                    }
                    // 3. The writer line.
                    UiAuthor {
                        width: headerColumn.width
                        post: flick.item
                        marginTop: 5
                        marginBottom: 5
                        horizontalPadding: 10
                        verticalPadding: 10
                    }
                    // 4. Date and reading time.
                    Item {
                        width: headerColumn.width
                        implicitHeight: metaFlow.implicitHeight

                        Flow {
                            id: metaFlow
                            readonly property real needed: 10 + date.implicitWidth + 10
                                                           + (estimated.visible ? estimated.implicitWidth : 0)
                            width: Math.min(needed, headerColumn.width - 40)
                            x: (headerColumn.width - width) / 2

                            Item { width: 10; height: 1 }
                            UiDate { id: date; post: flick.item }
                            Item { width: 10; height: 1 }
                            UiEstimated { id: estimated; post: flick.item }
                        }
                    }
                    // 5. The id line.
                    UiPostId {
                        width: headerColumn.width
                        post: flick.item
                        mainAlign: Qt.AlignHCenter
                        horizontalPadding: 10
                        verticalPadding: 10
                        marginTop: 5
                        marginBottom: 5
                    }
                    // 6. The item's own image.
                    UiImage {
                        objectName: "singleImage"
                        width: headerColumn.width
                        url: flick.item.thumbnailUrl
                        hideImage: flick.item.thumbnailUrl === "" || !ThemeProvider.isLoadImage
                        onTapped: Util.onImageTap(flick.item.thumbnailUrl)
                        onLongPressed: Util.onImageLongTap(flick.item.thumbnailUrl)
                    }
                    // 7. The PDF and bookmark tiles.
                    Flow {
                        readonly property real tileWidth: Math.max(0, flick.space.maxWidth / 2 - 10)

                        x: 10
                        width: headerColumn.width - 20
                        topPadding: 10
                        bottomPadding: 10

                        XCardTile {
                            objectName: "singlePdf"
                            width: parent.tileWidth
                            tile.leading: Component {
                                MaterialIcon { icon: "picture_as_pdf"; color: ThemeProvider.col.link }
                            }
                            onTapped: singleState.downloadPDF()
                            Component.onCompleted: tile.Accessible.name = qsTr("PDF হিসেবে খুলুন")
                        }
                        XCardTile {
                            objectName: "singleBookmark"
                            width: parent.tileWidth
                            tile.leading: Component {
                                MaterialIcon { icon: "bookmark_add"; color: ThemeProvider.col.link }
                            }
                            onTapped: bookmarkSheet.open()
                            Component.onCompleted: tile.Accessible.name = qsTr("বুকমার্ক ফোল্ডারে এড করুন")
                        }
                    }
                }
            }

            footer: Item {
                width: flick.width
                implicitHeight: footerColumn.implicitHeight + 10

                Column {
                    id: footerColumn
                    x: flick.space.sidePadding
                    y: 10
                    width: flick.width - 2 * flick.space.sidePadding

                    // 9. The writer box.
                    Item {
                        width: footerColumn.width
                        implicitHeight: authorBox.implicitHeight + 40

                        AuthorBox {
                            id: authorBox
                            x: 20
                            y: 20
                            width: parent.width - 40
                            post: flick.item
                        }
                    }
                    // 10. The previous item.
                    Item {
                        objectName: "singlePrev"
                        visible: singleState.hasPrev
                        width: footerColumn.width
                        implicitHeight: prevCard.implicitHeight + 40

                        XCardTile {
                            id: prevCard
                            x: 20
                            y: 20
                            width: parent.width - 40
                            tile.leading: Component {
                                MaterialIcon { icon: "skip_previous" }
                            }
                            title: Component {
                                NeighbourLabel {
                                    title: singleState.prevPost.postTitle
                                    label: qsTr("Previous")
                                    align: Text.AlignRight
                                }
                            }
                            onTapped: root.openPrev()
                            Component.onCompleted: tile.Accessible.name = Qt.binding(() => qsTr("আগের কনটেন্ট: %1").arg(singleState.prevPost.postTitle))
                        }
                    }
                    // 11. The next item.
                    Item {
                        objectName: "singleNext"
                        visible: singleState.hasNext
                        width: footerColumn.width
                        implicitHeight: nextCard.implicitHeight + 20

                        XCardTile {
                            id: nextCard
                            x: 20
                            width: parent.width - 40
                            trailing: Component {
                                MaterialIcon { icon: "skip_next" }
                            }
                            title: Component {
                                NeighbourLabel {
                                    title: singleState.nextPost.postTitle
                                    label: qsTr("Next")
                                    align: Text.AlignLeft
                                }
                            }
                            onTapped: root.openNext()
                            Component.onCompleted: tile.Accessible.name = Qt.binding(() => qsTr("পরের কনটেন্ট: %1").arg(singleState.nextPost.postTitle))
                        }
                    }
                    // 12. The footer.
                    GetFooter {
                        width: footerColumn.width
                    }
                }
            }
        }
    }

    // qmllint enable unqualified

    Shortcut {
        sequence: "Ctrl+D"
        enabled: root.isActive && singleState.hasPost && !bookmarkSheet.visible
        onActivated: bookmarkSheet.open()
    }
    Shortcut {
        sequence: "Left"
        enabled: root.isActive && singleState.hasPrev && !bookmarkSheet.visible
        onActivated: root.openPrev()
    }
    Shortcut {
        sequence: "Right"
        enabled: root.isActive && singleState.hasNext && !bookmarkSheet.visible
        onActivated: root.openNext()
    }

    // The neighbours are asked for once when the screen is made and for each item its state
    // is given later; appearance changes redraw them without asking again.
    Connections {
        target: singleState
        function onPostChanged() { singleState.loadNeighbours() }
    }
    Component.onCompleted: singleState.loadNeighbours()
    // Another screen over this one, or the window going: the place is written now.
    onIsActiveChanged: if (!root.isActive) ReadingLog.flush()
}
