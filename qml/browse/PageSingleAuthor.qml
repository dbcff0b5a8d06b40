// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// which creates it in its own context.
import QtQuick
import Velmora

// One writer's items, nine to a page, with the pagination bar; the title names the writer and,
// from page 2 on, the page.
LoadingScaffold {
    id: root

    // The Author of the route; read once, when the screen is first built.
    property var author
    readonly property alias pageState: authorState

    objectName: "pageSingleAuthor"
    title: authorState.title
    body: authorBody

    PageSingleAuthorState {
        id: authorState
        author: root.author
    }

    Component {
        id: authorBody
        ComponentArchive {
            archive: authorState.archive
            onPageChange: (page) => authorState._load(page)
        }
    }
}
