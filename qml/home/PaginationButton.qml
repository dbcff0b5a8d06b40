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
    // The gap entry's dialog, made on its first tap; the other entries stay light.
    property PageJumpDialog jumpDialog: null
    readonly property alias selected: chip.selected

    signal tapped(int page)

    implicitWidth: chip.implicitWidth
    implicitHeight: chip.implicitHeight

    PageChip {
        id: chip
        anchors.fill: parent
        thePage: root.thePage
        currentPage: root.currentPage
        onChosen: (page) => {
            if (page !== -1) {
                root.tapped(page)
                return
            }
            if (!root.jumpDialog)
                root.jumpDialog = dialogComponent.createObject(root)
            root.jumpDialog.open()
        }
    }

    Component {
        id: dialogComponent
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
}
