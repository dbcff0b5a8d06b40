pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The list of one archive page: the count line, the masonry grid of cards, the pagination bar
// and the footer, centred by the grid's width rules. It starts scrolled to 50 and scrolls to
// the top before a page change.
Flickable {
    id: root

    property archive archive
    // Inside another scrolling list: no scrolling of its own, as high as its content.
    property bool hasParentListView: false
    property bool hidePagination: false
    // Cards row by row in reading order instead of a masonry wall (MasonryLayout.inRows).
    property bool inRows: false
    // What the screen shows between the count line and the cards, if anything.
    property Component lead: null
    readonly property var grid: XSize.getSpaceGrid(Window.width)
    readonly property int pageCount: archive.pages.length

    signal pageChange(int page)

    function scrollTop(topVal: real) {
        scroller.scroll(root, topVal)
    }

    objectName: "componentArchive"
    interactive: !hasParentListView
    implicitHeight: contentHeight
    contentWidth: width
    contentHeight: column.implicitHeight
    clip: !hasParentListView
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        visible: !root.hasParentListView
    }

    Column {
        id: column
        x: root.grid.sidePadding
        width: root.width - 2 * root.grid.sidePadding

        GetText {
            objectName: "countLine"
            width: parent.width
            text: root.archive.totalPosts !== 0 ? root.archive.contentCountStr : ""
            tag: "p"
            align: Text.AlignHCenter
            topPadding: 20
        }

        Loader {
            width: parent.width
            active: root.lead !== null
            sourceComponent: root.lead
        }

        Item {
            width: parent.width
            height: masonry.height + 40

            MasonryLayout {
                id: masonry
                objectName: "archiveGrid"
                x: 20
                y: 20
                width: parent.width - 40
                height: implicitHeight
                columns: root.grid.columns
                columnSpacing: root.grid.crossSpacing
                rowSpacing: root.grid.mainSpacing
                inRows: root.inRows

                Repeater {
                    model: root.archive.posts

                    CardArchive {
                        required property post modelData
                        // The final width from the start: the card's texts are laid out once.
                        width: masonry.columnWidth
                        post: modelData
                        archivePage: root.archive.archivePage
                    }
                }
            }
        }

        Flow {
            objectName: "paginationBar"
            visible: !root.hidePagination
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            bottomPadding: 20

            Repeater {
                model: root.hidePagination ? [] : root.archive.pages

                PaginationButton {
                    required property int modelData
                    objectName: "paginationButton_" + (modelData === -1 ? "gap" : modelData)
                    thePage: modelData
                    currentPage: root.archive.currentPage
                    maxPage: root.archive.maxPage
                    onTapped: (page) => {
                        root.scrollTop(0)
                        root.pageChange(page)
                    }
                }
            }
        }

        GetFooter {
            visible: root.archive.totalPosts !== 0
            width: parent.width
        }
    }

    ScrollTop {
        id: scroller
    }

    BrowseKeys {
        flickable: root
    }

    // The list opens scrolled to 50, once the first frame has laid it out. (Qt 6.4's qmllint
    // knows Qt.callLater only as a property.)
    Component.onCompleted: if (!hasParentListView) Qt.callLater(() => root.scrollTop(50)) // qmllint disable type
}
