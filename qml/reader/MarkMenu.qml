pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A highlight's menu in the body (a click on it, or the right button): its colour, its note,
// copying its text and removing it.
ContextMenu {
    id: root

    property real markId: 0
    readonly property mark current: MarkStore.mark(root.markId)

    signal noteRequested(real markId)
    signal colourChosen(int colour)

    objectName: "markMenu"

    Repeater {
        model: [MarkColour.Yellow, MarkColour.Green, MarkColour.Blue, MarkColour.Pink]

        MenuItem {
            required property int modelData
            objectName: "markMenuColour" + modelData
            text: qsTr("রং: %1").arg(MarkText.colourName(modelData))
            checkable: true
            checked: root.current.colour === modelData
            onTriggered: {
                MarkStore.setColour(root.markId, modelData)
                root.colourChosen(modelData)
            }
        }
    }
    MenuItem {
        objectName: "markMenuNote"
        text: root.current.note !== "" ? qsTr("নোট সম্পাদনা করুন") : qsTr("নোট যোগ করুন")
        onTriggered: root.noteRequested(root.markId)
    }
    MenuItem {
        objectName: "markMenuCopy"
        text: qsTr("কপি করুন")
        onTriggered: Util.copyToCB(root.current.quote, "", qsTr("Copied!"))
    }
    MenuItem {
        objectName: "markMenuRemove"
        text: qsTr("হাইলাইট মুছে ফেলুন")
        onTriggered: MarkStore.remove(root.markId)
    }
}
