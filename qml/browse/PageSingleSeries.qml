// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// whose Loader Qt 6.4 cannot give a bound component. Without it, Qt 6.4's qmllint cannot
// follow the ids the body uses, so its "unqualified" check is off inside the body.
import QtQuick
import QtQuick.Controls
import Velmora

// One series: its heading and all its episodes, oldest first, as archive cards without a
// pagination bar. A progress indicator shows until the episodes are there, or why they could not
// be had, with Retry.
LoadingScaffold {
    id: root

    // The series item of the route.
    required property post post
    readonly property alias pageState: seriesState

    objectName: "pageSingleSeries"
    title: seriesState.heading
    isLoading: !seriesState.hasArchive
    loadError: seriesState.error
    actions: [
        BtnSearch {},
        BtnSettings {}
    ]
    body: seriesBody
    onRetry: seriesState.retry()

    PageSingleSeriesState {
        id: seriesState
        post: root.post
    }

    // qmllint disable unqualified
    Component {
        id: seriesBody

        Flickable {
            id: flick

            objectName: "seriesFlick"
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                width: flick.width
                topPadding: 20

                GetText {
                    objectName: "seriesHeading"
                    x: 20
                    width: parent.width - 40
                    text: seriesState.heading
                    tag: "h4"
                    weight: Font.Bold
                    align: Text.AlignHCenter
                }

                ComponentArchive {
                    width: parent.width
                    height: implicitHeight
                    archive: seriesState.archive
                    hasParentListView: true
                    hidePagination: true
                    inRows: true // episodes read in order, row by row
                }
            }

            BrowseKeys {
                flickable: flick
            }
        }
    }
    // qmllint enable unqualified
}
