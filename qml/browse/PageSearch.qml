// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// whose Loader Qt 6.4 cannot give a bound component. Without it, Qt 6.4's qmllint cannot
// follow the ids the body uses, so its "unqualified" check is off inside the body.
import QtQuick
import QtQuick.Controls
import Velmora

// The search: a term, the line that counts what it found, the cards of one page of results
// and the pagination bar. On desktop platforms the term is searched 200 ms after the last
// change; Enter searches at once everywhere. Up/Down and Page Up/Down move through the
// results while the field keeps the focus.
LoadingScaffold {
    id: root

    readonly property alias pageState: searchState
    // A term to search at once (the reader's "search the site for this"); empty for none.
    property string term

    objectName: "pageSearch"
    title: searchState.title
    actions: [
        BtnSettings {}
    ]
    body: searchBody

    PageSearchState {
        id: searchState
    }

    // qmllint disable unqualified
    Component {
        id: searchBody

        Flickable {
            id: flick
            readonly property var grid: XSize.getSpaceGrid(Window.width)
            readonly property archive archive: searchState.searchData.archive

            objectName: "searchFlick"
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: flick.grid.sidePadding
                width: flick.width - 2 * flick.grid.sidePadding
                topPadding: 20
                spacing: 10

                InputBox1 {
                    id: input
                    objectName: "searchInput"
                    x: 20
                    width: parent.width - 40
                    placeholder: qsTr("Enter a search term")
                    onValueChange: (text) => searchState.textEdited(text)
                    onSubmitted: (text) => searchState.submitted(text)
                    Component.onCompleted: {
                        input.field.forceActiveFocus()
                        if (root.term !== "") {
                            input.text = root.term
                            searchState.submitted(root.term)
                        }
                    }
                }

                Item {
                    width: parent.width
                    height: searchState.loading ? busy.implicitHeight + 20 : resultLine.implicitHeight

                    LoadingCenter {
                        id: busy
                        objectName: "searchLoading"
                        anchors.centerIn: parent
                        visible: searchState.loading
                    }
                    GetText {
                        id: resultLine
                        objectName: "searchResultTitle"
                        x: 20
                        width: parent.width - 40
                        visible: !searchState.loading
                        text: searchState.resultTitle
                        // The term as typed, never read as markup.
                        textFormat: Text.PlainText
                        tag: "h4"
                        align: Text.AlignHCenter
                    }
                }
                GetText {
                    objectName: "searchNotice"
                    x: 20
                    width: parent.width - 40
                    visible: searchState.notice !== ""
                    text: searchState.notice
                    align: Text.AlignHCenter
                }
                GetText {
                    objectName: "searchNothingFound"
                    x: 20
                    width: parent.width - 40
                    visible: !searchState.loading && searchState.searchData.searchTxt !== ""
                             && flick.archive.totalPosts === 0
                    text: qsTr("কিছু পাওয়া যায় নি। কম অক্ষর বা অন্য বানানে চেষ্টা করুন।")
                    align: Text.AlignHCenter
                }

                Item {
                    width: parent.width
                    height: masonry.height + 40

                    MasonryLayout {
                        id: masonry
                        objectName: "searchGrid"
                        x: 20
                        y: 20
                        width: parent.width - 40
                        height: implicitHeight
                        columns: flick.grid.columns
                        columnSpacing: flick.grid.crossSpacing
                        rowSpacing: flick.grid.mainSpacing

                        Repeater {
                            model: flick.archive.posts

                            CardArchive {
                                required property post modelData
                                required property int index
                                width: masonry.columnWidth
                                post: modelData
                                hit: searchState.searchData.hits[index]
                                opensAtTop: true
                                archivePage: flick.archive.archivePage
                            }
                        }
                    }
                }

                Flow {
                    objectName: "searchPagination"
                    width: parent.width
                    leftPadding: 20
                    rightPadding: 20
                    bottomPadding: 20

                    Repeater {
                        model: flick.archive.pages

                        PaginationButton {
                            required property int modelData
                            objectName: "paginationButton_" + (modelData === -1 ? "gap" : modelData)
                            thePage: modelData
                            currentPage: flick.archive.currentPage
                            maxPage: flick.archive.maxPage
                            onTapped: (page) => {
                                scroller.scroll(flick, 0)
                                searchState.choosePage(page)
                            }
                        }
                    }
                }
            }

            ScrollTop {
                id: scroller
            }

            BrowseKeys {
                flickable: flick
            }
        }
    }
    // qmllint enable unqualified
}
