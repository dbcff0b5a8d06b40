pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The writer line: the feather mark in the text colour and the writer's name. Nothing
// for the placeholder writer; no reaction inside that writer's own archive.
XInk {
    id: root

    required property post post
    // The ArchivePage of the screen; -1 in the reader.
    property int archivePage: -1
    property int mainAlign: Qt.AlignHCenter

    objectName: "uiAuthor"
    visible: !post.authorHidden
    borderRadius: 0
    interactive: archivePage !== ArchivePage.Kind.author
    accessibleName: post.author.displayName
    onTapped: XRoute.author(root.post.author)

    Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            spacing: 5
            x: root.mainAlign === Qt.AlignHCenter ? (parent.width - width) / 2
               : root.mainAlign === Qt.AlignRight ? parent.width - width : 0

            FeatherMark {
                anchors.verticalCenter: parent.verticalCenter
            }
            GetText {
                objectName: "authorName"
                anchors.verticalCenter: parent.verticalCenter
                text: root.post.author.displayName
                tag: "p3"
                wrapMode: Text.NoWrap
            }
        }
    }
}
