pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// One item of the reading history: its title, its archive and when it was opened last, and
// how far it was read, as a glyph that needs no colour and a word. A tap or Enter opens it at
// the place reached; the button at the end, the Delete key and the menu (right button, Menu
// key, Shift+F10) remove it from the history.
Item {
    id: root

    required property real postId
    required property string title
    required property string archiveName
    required property string openedText
    required property string progressText
    required property bool finished
    required property int percent

    readonly property alias menuArea: menuArea
    // The row's own focus stop, which opens it.
    readonly property TapButton openButton: main

    // `ring`: asked from the keyboard, so that the focus ring goes on with the focus.
    signal removeRequested(bool ring)

    function open(): void {
        XRoute.singleById(root.postId)
    }

    objectName: "historyRow"
    implicitHeight: Math.max(64, main.implicitHeight)

    TapButton {
        id: main
        objectName: "historyRowOpen"
        anchors.fill: parent
        leftPadding: 16
        rightPadding: removeButton.width + 8
        topPadding: 10
        bottomPadding: 10
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        focusRadius: 5
        Accessible.name: root.title
        Accessible.description: root.archiveName !== ""
            ? qsTr("%1, খোলা হয়েছে %2, %3").arg(root.archiveName).arg(root.openedText).arg(root.progressText)
            : qsTr("খোলা হয়েছে %1, %2").arg(root.openedText).arg(root.progressText)
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Delete) {
                event.accepted = true
                root.removeRequested(true)
            } else {
                menuArea.handleKey(event)
            }
        }
        onClicked: root.open()

        contentItem: root.texts
        background: InkLayer {
            radius: 5
            hovered: main.hovered
            pressed: main.pressed
            focused: main.visualFocus
        }

        ContextMenuArea {
            id: menuArea
            menu: ContextMenu {
                MenuItem {
                    objectName: "historyMenuOpen"
                    text: qsTr("খুলুন")
                    onTriggered: root.open()
                }
                MenuItem {
                    objectName: "historyMenuRemove"
                    text: qsTr("রিমোভ করুন")
                    onTriggered: root.removeRequested(menuArea.openedByKeys)
                }
            }
        }
    }

    // The content item, declared apart so that its parts can be named.
    readonly property Item texts: Item {
        implicitHeight: Math.max(column.implicitHeight, progress.implicitHeight)

        Row {
            id: progress
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            ReadShareGlyph {
                objectName: "historyRowGlyph"
                anchors.verticalCenter: parent.verticalCenter
                finished: root.finished
                percent: root.percent
                size: 18
                color: ThemeProvider.col.link
            }
            GetText {
                objectName: "historyRowProgress"
                anchors.verticalCenter: parent.verticalCenter
                text: root.progressText
                tag: "p2"
                wrapMode: Text.NoWrap
            }
        }
        Column {
            id: column
            anchors.left: parent.left
            anchors.right: progress.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            GetText {
                objectName: "historyRowTitle"
                width: parent.width
                text: DisplayText.ltr(DisplayText.elide(root.title, font, width, 2))
                tag: "p"
                weight: Font.DemiBold
                maximumLineCount: 2
            }
            GetText {
                objectName: "historyRowDetail"
                width: parent.width
                text: DisplayText.ltr(DisplayText.elide(
                    root.archiveName !== "" ? qsTr("%1 · %2").arg(root.archiveName).arg(root.openedText)
                                            : root.openedText, font, width, 1))
                tag: "p2"
                opacity: 0.8
                maximumLineCount: 1
            }
        }
    }

    IconBtn {
        id: removeButton
        objectName: "historyRowRemove"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        iconSize: 20
        iconColor: ThemeProvider.col.text
        diameter: 44
        toolTip: qsTr("ইতিহাস থেকে রিমোভ করুন")
        onClicked: root.removeRequested(removeButton.visualFocus)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 32
        height: 1
        color: ThemeProvider.col.divider
    }
}
