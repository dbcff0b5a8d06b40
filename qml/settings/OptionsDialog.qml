pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The choices of one list setting as chips, the current one filled in the accent colour, and
// an optional note under them. A tap outside or Escape closes it; a chosen value is handed on
// and the dialog stays until the owner closes it.
Popup {
    id: root

    property string key
    // The setting chosen here, as its row names it: what a screen reader calls the dialog.
    property string title
    property list<string> options
    property string current
    property string note

    signal picked(string value)

    objectName: "optionsDialog"
    PopupAccess.name: root.title
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: XSize.getSpaceSingle(parent ? parent.width : 550).maxWidth
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 20

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 5
    }

    contentItem: root.choiceList

    // The content item, declared apart so that its parts can be named (a named part of the
    // deferred contentItem would not be deferred anyway).
    readonly property Flickable choiceList: Flickable {
        id: flick
        implicitHeight: Math.min(column.implicitHeight, root.parent ? root.parent.height - 80 : column.implicitHeight)
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: flick.width
            spacing: 10

            Flow {
                width: column.width

                Repeater {
                    model: root.options

                    XInk {
                        id: chip
                        required property string modelData
                        readonly property bool isCurrent: modelData === root.current

                        objectName: "option_" + modelData
                        margins: 5
                        color: isCurrent ? ThemeProvider.col.accent : "transparent"
                        borderColor: isCurrent ? "transparent" : ThemeProvider.col.border
                        accessibleName: modelData
                        button.accessibleSelectable: true
                        button.accessibleSelected: isCurrent
                        onTapped: root.picked(modelData)

                        GetText {
                            objectName: "optionText"
                            text: chip.modelData
                            tag: "p"
                            color: chip.isCurrent ? ThemeProvider.col.textOnAccent : ThemeProvider.col.text
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }
            GetText {
                objectName: "optionsNote"
                visible: root.note !== ""
                x: 10
                width: column.width - 20
                text: root.note
                tag: "p"
            }
        }
    }
}
