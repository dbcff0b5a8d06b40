pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The right button's menu over the body: a link's entries (open it, copy its address), and
// the selection's (highlight it in one of four colours, add a note, copy it, search the site
// for it) when something is selected.
ContextMenu {
    id: root

    required property BodyTextState bodyText
    property string link

    signal highlightRequested(int colour)
    signal noteRequested()

    objectName: "bodyMenu"

    MenuItem {
        objectName: "bodyMenuOpenLink"
        visible: root.link !== ""
        height: visible ? implicitHeight : 0
        text: qsTr("লিংকটি খুলুন")
        onTriggered: Util.launchURL(root.link)
    }
    MenuItem {
        objectName: "bodyMenuCopyLink"
        visible: root.link !== ""
        height: visible ? implicitHeight : 0
        text: qsTr("লিংকের ঠিকানা কপি করুন")
        onTriggered: Util.copyToCB(root.link, "", qsTr("Copied!"))
    }
    Repeater {
        model: [MarkColour.Yellow, MarkColour.Green, MarkColour.Blue, MarkColour.Pink]

        MenuItem {
            required property int modelData
            objectName: "bodyMenuHighlight" + modelData
            visible: root.bodyText.hasSelection
            height: visible ? implicitHeight : 0
            text: qsTr("হাইলাইট: %1").arg(MarkText.colourName(modelData))
            onTriggered: root.highlightRequested(modelData)
        }
    }
    MenuItem {
        objectName: "bodyMenuNote"
        visible: root.bodyText.hasSelection
        height: visible ? implicitHeight : 0
        text: qsTr("নোট যোগ করুন")
        onTriggered: root.noteRequested()
    }
    MenuItem {
        objectName: "bodyMenuCopy"
        visible: root.bodyText.hasSelection
        height: visible ? implicitHeight : 0
        text: qsTr("কপি করুন")
        onTriggered: root.bodyText.copySelection()
    }
    MenuItem {
        objectName: "bodyMenuSearch"
        visible: root.bodyText.hasSelection
        height: visible ? implicitHeight : 0
        text: qsTr("সাইটে খুঁজুন")
        onTriggered: XRoute.open("/search", { term: root.bodyText.selectedText.trim().substring(0, 200) })
    }
}
