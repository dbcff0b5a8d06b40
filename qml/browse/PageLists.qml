// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// which creates it in its own context, so the linter cannot follow the ids the body uses and
// its "unqualified" check is off inside it.
import QtQuick
import Velmora

// Every item of one post type, newest first, numbered down to 1, with the post types to switch
// between and a filter. The view makes only the rows on screen, so a list of thousands of items
// opens as fast as a short one. Up/Down and Page Up/Down move through the list.
LoadingScaffold {
    id: root

    readonly property alias pageState: listsState

    objectName: "pageLists"
    title: qsTr("তালিকাসমুহ")
    body: listsBody

    PageListsState {
        id: listsState
    }

    // qmllint disable unqualified
    Component {
        id: listsBody

        FilteredGrid {
            id: view
            objectName: "listsView"
            filterObjectName: "listsFilter"
            loadingObjectName: "listsLoading"
            pageState: listsState
            listModel: listsState.model
            filter: listsState.filter
            loadError: listsState.error
            loadErrorName: "listsLoadError"
            onRetry: listsState.retry()
            // Two lines of title and one of writer.
            cellContentHeight: 2 * titleMetrics.lineSpacing + authorMetrics.lineSpacing + 20

            belowFilter: Flow {
                id: chips
                objectName: "listsChips"
                // The rows of chips take the width they need; the grid centres them.
                readonly property real chipsWidth: {
                    let w = 0
                    for (let i = 0; i < chipRepeater.count; ++i)
                        w += chipRepeater.itemAt(i) ? chipRepeater.itemAt(i).implicitWidth + spacing : 0
                    return Math.max(0, w - spacing)
                }
                width: Math.min(view.rowsWidth, chipsWidth)
                spacing: 8

                Repeater {
                    id: chipRepeater
                    model: listsState.chips

                    ListsChip {
                        required property var modelData
                        postType: modelData.postType
                        name: modelData.name
                        onShow: modelData.postType === listsState.postType
                        onClicked: listsState.chooseType(modelData.postType)
                    }
                }
            }

            FontMetrics {
                id: titleMetrics
                font.family: ThemeProvider.appFont
                font.pixelSize: Math.round(ThemeProvider.tagSize("p"))
            }
            FontMetrics {
                id: authorMetrics
                font.family: ThemeProvider.appFont
                font.pixelSize: Math.round(ThemeProvider.tagSize("p2"))
            }

            delegate: Item {
                id: cell
                required property string title
                required property string authorName
                required property string idText
                required property var postId

                width: view.cellWidth
                height: view.cellHeight

                ListsRow {
                    x: view.grid.crossSpacing / 2
                    y: view.grid.mainSpacing / 2
                    width: parent.width - view.grid.crossSpacing
                    height: parent.height - view.grid.mainSpacing
                    title: cell.title
                    authorName: cell.authorName
                    idText: cell.idText
                    postId: cell.postId
                }
            }
        }
    }
    // qmllint enable unqualified
}
