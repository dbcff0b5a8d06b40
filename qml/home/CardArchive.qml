pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The card of one item in an archive: title, image, writer, excerpt, date and reading time,
// id line with the item's read mark. A tap opens the item (a series opens its own screen). The right button, the Menu
// key and Shift+F10 offer a menu: open, add to a bookmark folder, copy the item's link.
Item {
    id: root

    required property post post
    // The ArchivePage of the archive that shows the card; -1 for none.
    property int archivePage: -1
    // Where a search matched the item: its title and the text around the match (or, when only
    // the slug holds it, the slug) are shown with the match marked. Empty outside the search screen.
    property searchHit hit
    // A search result: the reader starts at the item's top, not at the place reached before.
    property bool opensAtTop: false
    readonly property bool titleMatched: hit.titleMatchStart >= 0
    readonly property bool hideImage: post.thumbnailUrl === ""
                                      || archivePage === ArchivePage.Kind.episode
                                      || !ThemeProvider.isLoadImage

    readonly property alias menuArea: menuArea
    // The add-to-folder sheet, made when the menu first asks for it.
    property BookmarkSheet bookmarkSheet: null

    function openBookmarkSheet(): void {
        if (root.bookmarkSheet === null)
            root.bookmarkSheet = sheetComponent.createObject(root, { post: root.post }) as BookmarkSheet
        else
            root.bookmarkSheet.post = root.post
        root.bookmarkSheet.open()
    }

    objectName: "cardArchive"
    implicitHeight: card.height + 20
    Keys.onPressed: (event) => menuArea.handleKey(event)

    Component {
        id: sheetComponent
        BookmarkSheet {}
    }

    Rectangle {
        id: card
        width: root.width
        height: ink.implicitHeight
        radius: 10
        color: ThemeProvider.col.backgroundCard

        CardShadow {
            z: -1
            boxRadius: 10
        }

        XInk {
            id: ink
            objectName: "cardInk"
            width: parent.width
            height: parent.height
            horizontalPadding: 0
            verticalPadding: 0
            borderRadius: 10
            // The title as read, never its marking of the match.
            accessibleName: DisplayText.plain(title.text, root.titleMatched)
            onTapped: XRoute.openPost(root.post, root.opensAtTop)

            Column {
                GetText {
                    id: title
                    objectName: "cardTitle"
                    width: parent.width
                    text: DisplayText.ltr(root.titleMatched ? root.hit.markedTitle(ThemeProvider.col.accent)
                                                            : Util.maxString(root.post.postTitle))
                    textFormat: root.titleMatched ? Text.StyledText : Text.AutoText
                    Accessible.name: DisplayText.plain(text, root.titleMatched)
                    tag: "h4"
                    fontFamily: ThemeProvider.userContentFont
                    fontSize: ThemeProvider.fontSize * 1.15
                    weight: 700
                    leftPadding: 20
                    rightPadding: 20
                    topPadding: 20
                }
                Item {
                    objectName: "cardImageGap"
                    visible: root.hideImage
                    width: 1
                    height: 15
                }
                UiImage {
                    objectName: "cardImage"
                    width: parent.width
                    url: root.post.thumbnailUrl
                    hideImage: root.hideImage
                }
                UiAuthor {
                    width: parent.width
                    post: root.post
                    archivePage: root.archivePage
                    mainAlign: Qt.AlignLeft
                    marginTop: root.hideImage ? 15 : 5
                    horizontalPadding: 20
                    verticalPadding: 5
                }
                UiExcerpt {
                    width: parent.width
                    post: root.post
                    markedText: root.hit.markedLine(ThemeProvider.col.accent)
                }
                Flow {
                    x: 20
                    width: parent.width - 40
                    topPadding: 5

                    UiDate {
                        post: root.post
                    }
                    Item {
                        width: 10
                        height: 25
                    }
                    UiEstimated {
                        post: root.post
                    }
                }
                // The id line, with the read mark at its end.
                Item {
                    width: parent.width
                    height: postIdLine.height

                    UiPostId {
                        id: postIdLine
                        width: parent.width
                        post: root.post
                    }
                    // The marks' count beside the read mark; either takes no room without one.
                    Row {
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        y: (postIdLine.height - postIdLine.marginBottom - height) / 2
                        spacing: markCount.visible && readMark.visible ? 8 : 0

                        MarkCountIcon {
                            id: markCount
                            anchors.verticalCenter: parent.verticalCenter
                            postId: root.post.ID
                        }
                        ReadMarkIcon {
                            id: readMark
                            anchors.verticalCenter: parent.verticalCenter
                            postId: root.post.ID
                        }
                    }
                }
            }
        }

        ContextMenuArea {
            id: menuArea
            menu: ContextMenu {
                MenuItem {
                    objectName: "cardMenuOpen"
                    text: qsTr("খুলুন")
                    onTriggered: XRoute.openPost(root.post, root.opensAtTop)
                }
                MenuItem {
                    objectName: "cardMenuBookmark"
                    text: qsTr("বুকমার্ক ফোল্ডারে এড করুন")
                    onTriggered: root.openBookmarkSheet()
                }
                MenuItem {
                    objectName: "cardMenuCopyLink"
                    text: qsTr("লিংক কপি করুন")
                    onTriggered: Util.copyToCB(root.post.shortUrl, "", qsTr("Copied short url!"))
                }
            }
        }
    }
}
