// No bound component behaviour here: the screens hand in their delegates, made in their own
// context.
import QtQuick
import QtQuick.Controls
import Velmora

// The body of the lists and writers' screens: a filter field, what the screen shows under it
// (the lists' chips), a progress indicator while a load runs, then a grid of fixed-height
// cells in the columns of the width rules. The view makes only the cells on screen. Up/Down and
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
    // What the screen shows under the filter field, if anything.
    property Component belowFilter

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
    model: listModel.loading ? null : listModel

    // The header is a component the view makes, which Qt 6.4's qmllint cannot follow to the
    // view's id; the "unqualified" check is off inside it.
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
    }
    // qmllint enable unqualified

    BrowseKeys {
        flickable: view
    }
}
