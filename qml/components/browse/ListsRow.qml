// No bound component behaviour here: the title and trailing parts are components handed to
// XTile, which creates them in its own context.
import QtQuick
import Velmora

// One item of the lists screen: its number and title, its writer in the link colour, and its
// id; a tap opens it in the reader.
Item {
    id: root

    required property string title
    required property string authorName
    required property string idText
    required property var postId

    objectName: "listsRow"

    XTile {
        anchors.fill: parent
        title: root.title
        leftPadding: 10
        rightPadding: 10
        titleItem: Component {
            Column {
                spacing: 2

                GetText {
                    objectName: "listsRowTitle"
                    width: parent.width
                    text: root.title
                    tag: "p"
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                GetText {
                    objectName: "listsRowAuthor"
                    width: parent.width
                    text: root.authorName
                    tag: "p2"
                    color: ThemeProvider.col.link
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
        trailing: Component {
            GetText {
                objectName: "listsRowId"
                text: root.idText
                tag: "p2"
                wrapMode: Text.NoWrap
            }
        }
        onTapped: XRoute.singleById(root.postId)
    }
}
