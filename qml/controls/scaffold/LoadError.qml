pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// What could not be had and a way to ask again, in place of a progress indicator: an error
// sign, the reason, an optional hint, and Retry. `name` prefixes the parts' object names
// (name, name + "Text", name + "Retry").
Column {
    id: root

    property string message
    property string hint
    property string name: "loadError"

    // Retry was tapped.
    signal retry()

    objectName: root.name
    visible: message !== ""
    spacing: 12
    Accessible.role: Accessible.AlertMessage
    Accessible.name: qsTr("সমস্যা: %1").arg(root.message)

    MaterialIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        icon: "error_outline"
        size: 36
    }
    GetText {
        objectName: root.name + "Text"
        width: parent.width
        text: root.message
        tag: "p"
        fontFamily: "NotoSans"
        align: Text.AlignHCenter
    }
    GetText {
        visible: root.hint !== ""
        width: parent.width
        text: root.hint
        tag: "p"
        fontFamily: "NotoSans"
        align: Text.AlignHCenter
    }
    XCardTile {
        objectName: root.name + "Retry"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 240)
        titleText: qsTr("আবার চেষ্টা করুন")
        titleIcon: "refresh"
        onTapped: root.retry()
    }
}
