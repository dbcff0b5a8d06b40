// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// whose Loader Qt 6.4 cannot give a bound component. Without it, Qt 6.4's qmllint cannot
// follow the ids the body uses, so its "unqualified" check is off inside the body.
import QtQuick
import Velmora

// One writer's items, nine to a page, with the pagination bar; the title names the writer and,
// from page 2 on, the page.
LoadingScaffold {
    id: root

    // The writer of the route; read once, when the screen is first built.
    required property author author
    readonly property alias pageState: authorState

    objectName: "pageSingleAuthor"
    title: authorState.title
    body: authorBody
    loadError: authorState.error
    onRetry: authorState.retry()

    PageSingleAuthorState {
        id: authorState
        author: root.author
    }

    // qmllint disable unqualified
    Component {
        id: authorBody
        ComponentArchive {
            archive: authorState.archive
            onPageChange: (page) => authorState._load(page)
        }
    }
    // qmllint enable unqualified
}
