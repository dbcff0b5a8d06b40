pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An "ar" element of the item's body: its text (the markup dropped when the body was split),
// centred, with roomy lines. The quotation keeps its own right-to-left order.
GetText {
    property string blockText

    objectName: "contentAr"
    text: blockText
    textFormat: Text.PlainText
    tag: "h3"
    align: Text.AlignHCenter
    lineHeight: 1.5
}
