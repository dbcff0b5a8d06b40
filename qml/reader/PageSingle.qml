// No bound component behaviour here: the body and the card pieces are components handed to
// LoadingScaffold and XCardTile, which create them in their own contexts.
import QtQuick
import QtQuick.Controls
import Velmora

// The reader: one item with its serial, title, writer, date, reading time, id, image, the PDF
// and bookmark tiles, the body, the writer box, the previous and next items of its kind and
// the footer. The app bar shares, copies and opens the settings. Left and Right open the
// previous and next item; Alt+Left stays the window's Back.
LoadingScaffold {
    id: root

    // The Post to show; undefined or null for an item that was not found.
    property var post
    readonly property alias pageState: singleState
    readonly property alias bookmarkSheet: bookmarkSheet
    readonly property bool isActive: root.StackView.view === null || root.StackView.status === StackView.Active

    function openPrev() {
        if (singleState.hasPrev)
            XRoute.singleById(singleState.prevPost.ID)
    }
    function openNext() {
        if (singleState.hasNext)
            XRoute.singleById(singleState.nextPost.ID)
    }

    objectName: "pageSingle"
    title: singleState.hasPost ? singleState.post.postTitle : ""
    actions: [
        IconBtn {
            objectName: "singleShare"
            visible: singleState.hasPost
            iconName: "share"
            toolTip: qsTr("Share")
            onClicked: singleState.share()
        },
        IconBtn {
            objectName: "singleCopy"
            visible: singleState.hasPost
            iconName: "content_copy"
            toolTip: qsTr("Copy full content")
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
        post: singleState.post
    }

    Component {
        id: notFoundBody
        Item {
            GetText {
                objectName: "singleNotFound"
                anchors.centerIn: parent
                width: parent.width - 40
                text: qsTr("Not found!")
                tag: "p"
                align: Text.AlignHCenter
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
            readonly property var item: singleState.post

            objectName: "singleFlick"
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            model: singleState.blocks

            // 8. The body: margin 10 left, right and bottom.
            delegate: Item {
                required property var modelData

                width: flick.width
                implicitHeight: blockLoader.implicitHeight

                PostBlock {
                    id: blockLoader
                    x: flick.space.sidePadding + 10
                    width: flick.width - 2 * flick.space.sidePadding - 20
                    block: parent.modelData
                }
            }

            header: Item {
                width: flick.width
                implicitHeight: column.implicitHeight

                Column {
                    id: column
                    x: flick.space.sidePadding
                    width: flick.width - 2 * flick.space.sidePadding

                    // 1. The serial line, for the post types that show serials.
                    Item {
                        objectName: "singleSerial"
                        visible: singleState.serialLine !== ""
                        width: column.width
                        implicitHeight: serialRow.implicitHeight + 10

                        Row {
                            id: serialRow
                            y: 10
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 5

                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "outlined_flag"
                                size: 16
                            }
                            GetText {
                                objectName: "singleSerialText"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, column.width - 40 - 21)
                                text: singleState.serialLine
                                tag: "p3"
                                align: Text.AlignHCenter
                            }
                        }
                    }
                    // 2. The title in the content font.
                    GetText {
                        objectName: "singleTitle"
                        width: column.width
                        leftPadding: 20
                        rightPadding: 20
                        topPadding: 5
                        text: flick.item.postTitle
                        tag: "h2"
                        fontFamily: ThemeProvider.userContentFont
                        fontSize: ThemeProvider.fontSize * 1.3
                        weight: Font.Bold
                        align: Text.AlignHCenter
                    }
                    // 3. The writer line.
                    UiAuthor {
                        width: column.width
                        post: flick.item
                        marginTop: 5
                        marginBottom: 5
                        horizontalPadding: 10
                        verticalPadding: 10
                    }
                    // 4. Date and reading time.
                    Item {
                        width: column.width
                        implicitHeight: metaFlow.implicitHeight

                        Flow {
                            id: metaFlow
                            readonly property real needed: 10 + date.implicitWidth + 10
                                                           + (estimated.visible ? estimated.implicitWidth : 0)
                            width: Math.min(needed, column.width - 40)
                            x: (column.width - width) / 2

                            Item { width: 10; height: 1 }
                            UiDate { id: date; post: flick.item }
                            Item { width: 10; height: 1 }
                            UiEstimated { id: estimated; post: flick.item }
                        }
                    }
                    // 5. The id line.
                    UiPostId {
                        width: column.width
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
                        width: column.width
                        url: flick.item.thumbnailUrl
                        hideImage: flick.item.thumbnailUrl === "" || !ThemeProvider.isLoadImage
                        onTapped: Util.onImageTap(flick.item.thumbnailUrl)
                        onLongPressed: Util.onImageLongTap(flick.item.thumbnailUrl)
                    }
                    // 7. The PDF and bookmark tiles.
                    Flow {
                        readonly property real tileWidth: Math.max(0, flick.space.maxWidth / 2 - 10)

                        x: 10
                        width: column.width - 20
                        topPadding: 10
                        bottomPadding: 10

                        XCardTile {
                            objectName: "singlePdf"
                            width: parent.tileWidth
                            tile.leading: Component {
                                MaterialIcon { icon: "picture_as_pdf"; color: ThemeProvider.col.link }
                            }
                            onTapped: singleState.downloadPDF()
                            Component.onCompleted: tile.Accessible.name = qsTr("Open as PDF")
                        }
                        XCardTile {
                            objectName: "singleBookmark"
                            width: parent.tileWidth
                            tile.leading: Component {
                                MaterialIcon { icon: "bookmark_add"; color: ThemeProvider.col.link }
                            }
                            onTapped: bookmarkSheet.open()
                            Component.onCompleted: tile.Accessible.name = qsTr("Add to a bookmark folder")
                        }
                    }
                }
            }

            footer: Item {
                width: flick.width
                implicitHeight: column.implicitHeight + 10

                Column {
                    id: column
                    x: flick.space.sidePadding
                    y: 10
                    width: flick.width - 2 * flick.space.sidePadding

                    // 9. The writer box.
                    Item {
                        width: column.width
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
                        width: column.width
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
                            Component.onCompleted: tile.Accessible.name = Qt.binding(() => qsTr("Previous: %1").arg(singleState.prevPost.postTitle))
                        }
                    }
                    // 11. The next item.
                    Item {
                        objectName: "singleNext"
                        visible: singleState.hasNext
                        width: column.width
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
                            Component.onCompleted: tile.Accessible.name = Qt.binding(() => qsTr("Next: %1").arg(singleState.nextPost.postTitle))
                        }
                    }
                    // 12. The footer.
                    GetFooter {
                        width: column.width
                    }
                }
            }
        }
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
}
