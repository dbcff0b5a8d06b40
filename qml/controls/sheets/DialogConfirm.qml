pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A yes/no confirmation. Yes announces `yes` and closes, unless closesOnYes is false: then
// closing is up to the handler of `yes`. No always closes.
Dialog {
    id: root

    property string message
    // The title's text style.
    property string titleTag: "h4"
    property int titleWeight: Font.DemiBold
    // False when the handler of `yes` closes the dialog once its work is done.
    property bool closesOnYes: true

    signal yes()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 400, 400)
    modal: true
    // A question without a title is named by the question itself.
    PopupAccess.name: root.title !== "" ? root.title : root.message
    padding: 24
    topPadding: 20

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 4
    }

    header: GetText {
        visible: root.title !== ""
        objectName: "confirmTitle"
        text: root.title
        tag: root.titleTag
        weight: root.titleWeight
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    contentItem: GetText {
        objectName: "confirmMessage"
        text: root.message
        tag: "p"
    }

    footer: DialogFooter {
        DialogButton {
            objectName: "confirmYes"
            text: qsTr("হ্যাঁ")
            primary: true
            accessibleName: qsTr("হ্যাঁ")
            onTapped: {
                root.yes()
                if (root.closesOnYes)
                    root.close()
            }
        }
        DialogButton {
            objectName: "confirmNo"
            text: qsTr("না")
            accessibleName: qsTr("না")
            onTapped: root.close()
        }
    }
}
