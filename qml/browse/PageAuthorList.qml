// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// which creates it in its own context.
import QtQuick
import QtQuick.Controls
import Velmora

// The writers who have items, by name, each on a card with the count of their items, and a
// filter. The view makes only the cards on screen. Up/Down and Page Up/Down move through it.
LoadingScaffold {
    id: root

    readonly property alias pageState: authorsState

    objectName: "pageAuthorList"
    title: "লেখকগণ"
    body: authorsBody

    PageAuthorListState {
        id: authorsState
    }

    Component {
        id: authorsBody

        GridView {
            id: view
            readonly property var grid: XSize.getSpaceGrid(Window.width)
            readonly property real rowsWidth: width - 2 * grid.sidePadding - 40

            objectName: "authorsView"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            leftMargin: grid.sidePadding + 20
            rightMargin: grid.sidePadding + 20
            bottomMargin: 20
            cellWidth: rowsWidth / grid.columns
            // One line of name: a fixed height keeps the view's cards lazy.
            cellHeight: Math.max(48, nameMetrics.lineSpacing + 16) + 8 + grid.mainSpacing
            model: authorsState.loading ? null : authorsState.model

            FontMetrics {
                id: nameMetrics
                font.family: ThemeProvider.appFont
                font.pixelSize: Math.round(ThemeProvider.tagSize("h4"))
            }

            header: Column {
                width: view.rowsWidth
                topPadding: 20
                bottomPadding: 10
                spacing: 10

                InputBox1 {
                    objectName: "authorsFilter"
                    width: parent.width
                    placeholder: "Filter"
                    onValueChange: (text) => authorsState.textEdited(text)
                    onSubmitted: (text) => authorsState.submitted(text)
                }

                LoadingCenter {
                    objectName: "authorsLoading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: authorsState.loading
                    height: visible ? implicitHeight + 20 : 0
                }
            }

            delegate: Item {
                id: cell
                required property string displayName
                required property string countText
                required property var author

                width: view.cellWidth
                height: view.cellHeight

                AuthorCard {
                    x: view.grid.crossSpacing / 2
                    y: view.grid.mainSpacing / 2
                    width: parent.width - view.grid.crossSpacing
                    height: parent.height - view.grid.mainSpacing
                    displayName: cell.displayName
                    countText: cell.countText
                    author: cell.author
                }
            }

            BrowseKeys {
                flickable: view
            }
        }
    }
}
