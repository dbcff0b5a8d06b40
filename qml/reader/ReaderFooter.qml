import QtQuick
import Velmora

// The lines below the reader's body, as wide as the list: the writer box, the previous and the
// next item of the same kind (each once its query has found one), and the site's footer.
//
// No bound component behaviour: the neighbour cards' titles are components handed to XTile,
// which Qt 6.4 cannot give bound components; qmllint's "unqualified" check is off inside them.
Item {
    id: root

    required property PageSingleState pageState
    readonly property post item: root.pageState.item
    readonly property var space: XSize.getSpaceSingle(root.width)

    signal prevRequested()
    signal nextRequested()

    implicitHeight: footerColumn.implicitHeight + 10

    Column {
        id: footerColumn
        x: root.space.sidePadding
        y: 10
        width: root.width - 2 * root.space.sidePadding

        // 9. The writer box.
        Item {
            width: footerColumn.width
            implicitHeight: authorBox.implicitHeight + 40

            AuthorBox {
                id: authorBox
                x: 20
                y: 20
                width: parent.width - 40
                post: root.item
            }
        }
        // 10. The previous item.
        Item {
            objectName: "singlePrev"
            visible: root.pageState.hasPrev
            width: footerColumn.width
            implicitHeight: prevCard.implicitHeight + 40

            XCardTile {
                id: prevCard
                x: 20
                y: 20
                width: parent.width - 40
                leadingIcon: "skip_previous"
                // qmllint disable unqualified
                title: Component {
                    NeighbourLabel {
                        title: root.pageState.prevPost.postTitle
                        label: qsTr("Previous")
                        align: Text.AlignRight
                    }
                }
                // qmllint enable unqualified
                onTapped: root.prevRequested()
                Component.onCompleted: tile.Accessible.name = Qt.binding(() => qsTr("Previous: %1").arg(root.pageState.prevPost.postTitle))
            }
        }
        // 11. The next item.
        Item {
            objectName: "singleNext"
            visible: root.pageState.hasNext
            width: footerColumn.width
            implicitHeight: nextCard.implicitHeight + 20

            XCardTile {
                id: nextCard
                x: 20
                width: parent.width - 40
                trailingIcon: "skip_next"
                // qmllint disable unqualified
                title: Component {
                    NeighbourLabel {
                        title: root.pageState.nextPost.postTitle
                        label: qsTr("Next")
                        align: Text.AlignLeft
                    }
                }
                // qmllint enable unqualified
                onTapped: root.nextRequested()
                Component.onCompleted: tile.Accessible.name = Qt.binding(() => qsTr("Next: %1").arg(root.pageState.nextPost.postTitle))
            }
        }
        // 12. The footer.
        GetFooter {
            width: footerColumn.width
        }
    }
}
