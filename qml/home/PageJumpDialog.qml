pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// Every page from 1 to maxPage as a page entry; picking one hands it on. A tap outside closes.
Popup {
    id: root

    property int currentPage
    property int maxPage

    signal picked(int page)

    objectName: "pageJumpDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 560, 560)
    modal: true
    padding: 20

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 5
    }

    contentItem: root.pageList

    // The content item, declared apart so that its parts can be named (a named part of the
    // deferred contentItem would not be deferred anyway).
    readonly property Flickable pageList: Flickable {
        id: pages
        implicitHeight: Math.min(flow.implicitHeight, root.parent ? root.parent.height - 120 : flow.implicitHeight)
        contentHeight: flow.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Flow {
            id: flow
            width: pages.width

            Repeater {
                model: root.visible ? root.maxPage : 0

                PageChip {
                    required property int index
                    objectName: "jumpPage_" + (index + 1)
                    thePage: index + 1
                    currentPage: root.currentPage
                    onChosen: (page) => root.picked(page)
                }
            }
        }
    }
}
