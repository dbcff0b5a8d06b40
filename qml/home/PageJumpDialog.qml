pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// Every page from 1 to maxPage as a page entry under a box that takes a page number (in
// Latin or Bengali digits; Enter goes there). Picking a page hands it on; a number out of
// range is refused at the box with the range. A tap outside or Escape closes it.
Popup {
    id: root

    property int currentPage
    property int maxPage
    readonly property alias input: pageInput

    signal picked(int page)

    function submit(text: string): void {
        const page = XUi.pageOf(text)
        if (page >= 1 && page <= root.maxPage) {
            root.picked(page)
            return
        }
        pageInput.errorText = qsTr("১ থেকে %1 পর্যন্ত একটি পৃষ্ঠা নম্বর লিখুন।").arg(Util.tNum(root.maxPage))
        pageInput.field.forceActiveFocus()
        pageInput.field.selectAll()
    }

    objectName: "pageJumpDialog"
    PopupAccess.name: qsTr("পৃষ্ঠায় যান")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 560, 560)
    modal: true
    focus: true
    padding: 20

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 5
    }

    contentItem: root.body

    // The content item, declared apart so that its parts can be named (a named part of the
    // deferred contentItem would not be deferred anyway).
    readonly property Column body: Column {
        spacing: 10

        InputBox1 {
            id: pageInput
            objectName: "jumpPageInput"
            width: parent.width
            label: qsTr("পৃষ্ঠায় যান")
            placeholder: qsTr("১ থেকে %1").arg(Util.tNum(root.maxPage))
            align: TextInput.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            onValueChange: pageInput.errorText = ""
            onSubmitted: (text) => root.submit(text)
        }
        Flickable {
            id: pages
            objectName: "jumpPages"
            width: parent.width
            implicitHeight: Math.min(flow.implicitHeight,
                                     root.parent ? root.parent.height - 150 - pageInput.height : flow.implicitHeight)
            height: implicitHeight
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

    // Each opening starts with an empty box, ready for typing.
    onAboutToShow: {
        pageInput.text = ""
        pageInput.errorText = ""
    }
    onOpened: pageInput.field.forceActiveFocus()
}
