// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// which creates it in its own context, so the linter cannot follow the ids the body uses and
// its "unqualified" check is off inside it.
import QtQuick
import Velmora

// The writers who have items, by name, each on a card with the count of their items, and a
// filter. The view makes only the cards on screen. Up/Down and Page Up/Down move through it.
LoadingScaffold {
    id: root

    readonly property alias pageState: authorsState

    objectName: "pageAuthorList"
    title: qsTr("লেখকগণ")
    body: authorsBody

    PageAuthorListState {
        id: authorsState
    }

    // qmllint disable unqualified
    Component {
        id: authorsBody

        FilteredGrid {
            id: view
            objectName: "authorsView"
            filterObjectName: "authorsFilter"
            loadingObjectName: "authorsLoading"
            pageState: authorsState
            listModel: authorsState.model
            loadError: authorsState.error
            loadErrorName: "authorsLoadError"
            onRetry: authorsState.retry()
            // One line of name.
            cellContentHeight: Math.max(48, nameMetrics.lineSpacing + 16) + 8

            FontMetrics {
                id: nameMetrics
                font.family: ThemeProvider.appFont
                font.pixelSize: Math.round(ThemeProvider.tagSize("h4"))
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
        }
    }
    // qmllint enable unqualified
}
