pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// One item of the lists screen, laid out like a tile: its number and title, its writer in the
// link colour, its read mark and its id at the end; a tap opens it in the reader. Made of plain
// texts rather than a general tile, since a long list makes and drops many of these while it
// scrolls.
TapButton {
    id: root

    required property string title
    required property string authorName
    required property string idText
    required property real postId

    objectName: "listsRow"
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    Accessible.name: title
    Accessible.description: readMark.label + (readMark.label !== "" && markCount.label !== "" ? ", " : "") + markCount.label
    contentItem: root.texts

    // The row's read mark; its glyph is made only for an item opened before.
    ReadMark {
        id: readMark
        postId: root.postId
    }

    // The content item, declared apart so that its parts can be named (a named part of the
    // deferred contentItem would not be deferred anyway).
    readonly property Item texts: Item {
        GetText {
            id: idLabel
            objectName: "listsRowId"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.idText
            tag: "p2"
            wrapMode: Text.NoWrap
        }
        // Made only for an item opened before: most rows of a long list have no mark.
        Row {
            id: markSlot
            anchors.right: idLabel.left
            anchors.rightMargin: markRepeater.count > 0 || markCount.count > 0 ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: markRepeater.count > 0 && markCount.count > 0 ? 8 : 0

            MarkCountIcon {
                id: markCount
                anchors.verticalCenter: parent.verticalCenter
                postId: root.postId
            }

            Repeater {
                id: markRepeater
                model: readMark.mark !== ReadingLog.Mark.Unread ? 1 : 0

                ReadMarkIcon {
                    postId: root.postId
                    showPercent: false
                }
            }
        }
        Column {
            anchors.left: parent.left
            anchors.right: markSlot.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            GetText {
                objectName: "listsRowTitle"
                width: parent.width
                // Shortened by DisplayText, which never breaks a conjunct; the line count only
                // guards against a measure that differs by a pixel. Nothing is measured before
                // the row has its width: each font property set while it is made would
                // measure the text again.
                text: width > 0 ? DisplayText.ltr(DisplayText.elide(root.title, font, width, 2)) : ""
                tag: "p"
                maximumLineCount: 2
            }
            GetText {
                objectName: "listsRowAuthor"
                width: parent.width
                text: width > 0 ? DisplayText.ltr(DisplayText.elide(root.authorName, font, width, 1)) : ""
                tag: "p2"
                color: ThemeProvider.col.link
                maximumLineCount: 1
            }
        }
    }
    background: InkLayer {
        radius: 5
        hovered: root.hovered
        pressed: root.pressed
        focused: root.visualFocus
    }

    onClicked: XRoute.singleById(root.postId)
}
