pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One entry of the pagination bar. A page is handed to `tapped`; the gap opens the page-jump
// dialog, whose pick is handed on the same way.
Item {
    id: root

    property int thePage
    property int currentPage
    property int maxPage
    readonly property alias jumpDialog: dialog
    readonly property alias selected: chip.selected

    signal tapped(int page)

    implicitWidth: chip.implicitWidth
    implicitHeight: chip.implicitHeight

    PageChip {
        id: chip
        anchors.fill: parent
        thePage: root.thePage
        currentPage: root.currentPage
        onChosen: (page) => page === -1 ? dialog.open() : root.tapped(page)
    }

    PageJumpDialog {
        id: dialog
        currentPage: root.currentPage
        maxPage: root.maxPage
        // Closed first: the page change may replace this bar.
        onPicked: (page) => {
            dialog.close()
            root.tapped(page)
        }
    }
}
