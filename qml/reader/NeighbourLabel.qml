pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The text of a neighbour card: the item's title over "Previous" or "Next".
Column {
    id: root

    property string title
    property alias label: labelText.text
    property int align: Text.AlignLeft

    spacing: 2

    GetText {
        id: titleText
        objectName: "neighbourTitle"
        width: root.width
        text: DisplayText.ltr(root.title)
        tag: "p"
        align: root.align
    }
    GetText {
        id: labelText
        width: root.width
        tag: "p3"
        align: root.align
    }
}
