pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The lines above the reader's body, as wide as the list: the serial line, the title, the
// writer line, the date and reading time, the id line, the item's own image, and the PDF and
// bookmark tiles.
Item {
    id: root

    required property PageSingleState pageState
    // The body, for the keyboard's way through its links, which comes after these lines.
    required property ListView view
    required property BodyTextState bodyText
    readonly property alias linkCursor: linkCursor
    readonly property post item: root.pageState.item
    readonly property var space: XSize.getSpaceSingle(root.width)

    signal bookmarkRequested()
    signal linkMenuRequested(string link)

    implicitHeight: headerColumn.implicitHeight
    // First for a screen reader, also when the list made a row before it (ReaderRow).
    Component.onCompleted: {
        const first = root.parent !== null ? root.parent.children[0] : null
        if (first !== null && first !== root)
            root.bodyText.stackNextTo(root, first, false)
    }

    Column {
        id: headerColumn
        x: root.space.sidePadding
        width: root.width - 2 * root.space.sidePadding

        // 1. The serial line, for the post types that show serials. Hovering it says what the
        // number is.
        Item {
            objectName: "singleSerial"
            visible: root.pageState.serialLine !== ""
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
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.description: qsTr("আর্কাইভে এই কনটেন্টের ক্রমিক নম্বর")
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, headerColumn.width - 40 - 21)
                    text: root.pageState.serialLine
                    tag: "p3"
                    align: Text.AlignHCenter
                }
            }
        }
        // 2. The title in the content font.
        GetText {
            objectName: "singleTitle"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: headerColumn.width
            leftPadding: 20
            rightPadding: 20
            topPadding: 5
            text: DisplayText.ltr(root.item.postTitle)
            tag: "h2"
            fontFamily: ThemeProvider.userContentFont
            fontSize: ThemeProvider.fontSize * 1.3
            weight: Font.Bold
            align: Text.AlignHCenter
        }
        // 3. The writer line.
        UiAuthor {
            width: headerColumn.width
            post: root.item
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
                UiDate { id: date; post: root.item }
                Item { width: 10; height: 1 }
                UiEstimated { id: estimated; post: root.item }
            }
        }
        // 5. The id line.
        UiPostId {
            width: headerColumn.width
            post: root.item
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
            url: root.item.thumbnailUrl
            hideImage: root.item.thumbnailUrl === "" || !ThemeProvider.isLoadImage
            onTapped: Util.onImageTap(root.item.thumbnailUrl)
            onLongPressed: Util.onImageLongTap(root.item.thumbnailUrl)
        }
        // 7. The PDF and bookmark tiles.
        Flow {
            id: tiles
            readonly property real tileWidth: Math.max(0, root.space.maxWidth / 2 - 10)

            x: 10
            width: headerColumn.width - 20
            topPadding: 10
            bottomPadding: 10

            XCardTile {
                objectName: "singlePdf"
                width: tiles.tileWidth
                leadingIcon: "picture_as_pdf"
                leadingIconColor: ThemeProvider.col.link
                onTapped: root.pageState.downloadPDF()
                Component.onCompleted: tile.Accessible.name = qsTr("PDF হিসেবে খুলুন")
            }
            XCardTile {
                objectName: "singleBookmark"
                width: tiles.tileWidth
                leadingIcon: "bookmark_add"
                leadingIconColor: ThemeProvider.col.link
                onTapped: root.bookmarkRequested()
                Component.onCompleted: tile.Accessible.name = qsTr("বুকমার্ক ফোল্ডারে এড করুন")
            }
        }
        LinkCursor {
            id: linkCursor
            view: root.view
            bodyText: root.bodyText
            onMenuRequested: (link) => root.linkMenuRequested(link)
        }
    }
}
