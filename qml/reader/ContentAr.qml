pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An "ar" element of the item's body: its markup as plain text, centred, with roomy lines.
GetText {
    property string blockText

    objectName: "contentAr"
    text: blockText
    textFormat: Text.PlainText
    tag: "h3"
    align: Text.AlignHCenter
    lineHeight: 1.5
}
