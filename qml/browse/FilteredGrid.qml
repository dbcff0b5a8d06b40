// No bound component behaviour here: the screens hand in their delegates, made in their own
// context, and Qt 6.4 makes no bound component as a view's header. Without it, the linter of
// Qt 6.4 cannot follow the ids the header uses, so its "unqualified" check is off there.
import QtQuick
import QtQuick.Controls
import Velmora

// The body of the lists and writers' screens: a filter field, what the screen shows under it
// (the lists' chips), a progress indicator while a load runs or why the latest load failed
// with Retry, then a grid of fixed-height cells in the columns of the width rules. The view makes only the cells on screen. Up/Down and
// Page Up/Down move through it while the field keeps the focus.
GridView {
    id: view

    // The screen's state: takes the field's edits and submits, and says when it loads.
    required property QtObject pageState
    required property LoadingListModel listModel
    // The height of a cell's content; the grid adds the spacing between cells.
    required property real cellContentHeight
    property string filterObjectName
    property string loadingObjectName
    // Why the latest load failed, shown under the filter with Retry; empty when none did.
    property string loadError
    // The object name of the error's column (its text and button add "Text" and "Retry").
    property string loadErrorName: "loadError"
    // The filter of the list shown; with one, a line says how many rows it found.
    property string filter
    // What the screen shows under the filter field, if anything.
    property Component belowFilter

    // The error's Retry was tapped.
    signal retry()

    readonly property var grid: XSize.getSpaceGrid(Window.width)
    readonly property real rowsWidth: width - 2 * grid.sidePadding - 40

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    leftMargin: grid.sidePadding + 20
    rightMargin: grid.sidePadding + 20
    bottomMargin: 20
    cellWidth: rowsWidth / grid.columns
    // A fixed height keeps the view's cells lazy.
    cellHeight: cellContentHeight + grid.mainSpacing
    // The model stays: handing the view a new one gives its current cell the focus, which
    // the filter field would lose while the user types. The rows of a load that ends show
    // from the top, under a header that no longer holds the progress indicator.
    model: listModel

    // The filter field of the header, and whether it had the keyboard focus as a load began:
    // a reset of the rows can still hand the focus to a cell, and the field takes it back.
    property InputBox1 filterBox: null
    property bool filterHadFocus: false

    Connections {
        target: view.listModel
        function onLoadingChanged() {
            if (view.listModel.loading) {
                view.filterHadFocus = view.filterBox !== null && view.filterBox.field.activeFocus
                return
            }
            view.forceLayout()
            view.contentY = view.originY - view.topMargin
            refocus.restart()
        }
    }
    Timer {
        id: refocus
        interval: 0
        onTriggered: {
            if (view.filterHadFocus && view.filterBox !== null && !view.filterBox.field.activeFocus)
                view.filterBox.field.forceActiveFocus()
        }
    }

    // qmllint disable unqualified
    header: Column {
        width: view.rowsWidth
        topPadding: 20
        bottomPadding: 10
        spacing: 10

        InputBox1 {
            objectName: view.filterObjectName
            width: parent.width
            placeholder: qsTr("Filter")
            Component.onCompleted: view.filterBox = this
            onValueChange: (text) => view.pageState.textEdited(text)
            onSubmitted: (text) => view.pageState.submitted(text)
        }

        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: view.belowFilter
        }

        LoadingCenter {
            objectName: view.loadingObjectName
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.listModel.loading
            height: visible ? implicitHeight + 20 : 0
        }

        GetText {
            objectName: view.filterObjectName + "Count"
            width: parent.width
            visible: view.filter !== "" && !view.listModel.loading && view.loadError === ""
            text: view.listModel.count > 0 ? qsTr("%1টি পাওয়া গিয়েছে").arg(Util.tNum(view.listModel.count))
                                           : qsTr("কিছু পাওয়া যায় নি। কম অক্ষর বা অন্য বানানে চেষ্টা করুন।")
            align: Text.AlignHCenter
        }

        LoadError {
            width: parent.width
            visible: view.loadError !== "" && !view.listModel.loading
            name: view.loadErrorName
            message: view.loadError
            onRetry: view.retry()
        }
    }
    // qmllint enable unqualified

    BrowseKeys {
        flickable: view
    }
}
