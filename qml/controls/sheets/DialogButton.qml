pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A text button of a dialog's footer; the dialog's main action is in the link colour.
XInk {
    id: root

    property string text
    property bool primary: false
    property alias label: label

    horizontalPadding: 16
    verticalPadding: 8
    accessibleName: text

    GetText {
        id: label
        text: root.text
        tag: "p"
        color: root.primary ? ThemeProvider.col.link : ThemeProvider.col.text
        wrapMode: Text.NoWrap
    }
}
