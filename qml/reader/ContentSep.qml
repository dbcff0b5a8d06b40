pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A separator of the item's body.
GetText {
    property string blockText

    objectName: "contentSep"
    text: "* * *"
    tag: "h1"
    align: Text.AlignHCenter
    bottomPadding: 10
}
