// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// which creates it in its own context.
import QtQuick
import QtQuick.Controls
import Velmora

// Every item of one post type, newest first, numbered down to 1, with the post types to switch
// between and a filter. The view makes only the rows on screen, so a list of thousands of items
// opens as fast as a short one. Up/Down and Page Up/Down move through the list.
LoadingScaffold {
    id: root

    readonly property alias pageState: listsState

    objectName: "pageLists"
    title: "তালিকাসমুহ"
    body: listsBody

    PageListsState {
        id: listsState
    }

    Component {
        id: listsBody

        GridView {
            id: view
            readonly property var grid: XSize.getSpaceGrid(Window.width)
            readonly property real rowsWidth: width - 2 * grid.sidePadding - 40

            objectName: "listsView"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            leftMargin: grid.sidePadding + 20
            rightMargin: grid.sidePadding + 20
            bottomMargin: 20
            cellWidth: rowsWidth / grid.columns
            // Two lines of title and one of writer: a fixed height keeps the view's rows lazy.
            cellHeight: 2 * titleMetrics.lineSpacing + authorMetrics.lineSpacing + 20 + grid.mainSpacing
            model: listsState.loading ? null : listsState.model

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

            header: Column {
                width: view.rowsWidth
                topPadding: 20
                bottomPadding: 10
                spacing: 10

                InputBox1 {
                    objectName: "listsFilter"
                    width: parent.width
                    placeholder: "Filter"
                    onValueChange: (text) => listsState.textEdited(text)
                    onSubmitted: (text) => listsState.submitted(text)
                }

                Flow {
                    objectName: "listsChips"
                    // Centred: the rows of chips take the width they need.
                    x: Math.max(0, (parent.width - chipsWidth) / 2)
                    width: Math.min(parent.width, chipsWidth)
                    spacing: 8
                    readonly property real chipsWidth: {
                        let w = 0
                        for (let i = 0; i < chipRepeater.count; ++i)
                            w += chipRepeater.itemAt(i) ? chipRepeater.itemAt(i).implicitWidth + spacing : 0
                        return Math.max(0, w - spacing)
                    }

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

                LoadingCenter {
                    objectName: "listsLoading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: listsState.loading
                    height: visible ? implicitHeight + 20 : 0
                }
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

            BrowseKeys {
                flickable: view
            }
        }
    }
}
