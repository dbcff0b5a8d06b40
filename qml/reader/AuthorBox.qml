pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The writer box under the item's body: "BY", the writer (which opens the writer's screen) or
// "Unknown Author", and the link to the original when the item has one.
BoxContainer {
    id: root

    required property post post
    // Links of one or two characters are left-overs, not addresses.
    readonly property bool hasOriginalLink: post.originalContentLink.length > 2

    objectName: "authorBox"

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5

        FeatherMark {
            anchors.verticalCenter: parent.verticalCenter
        }
        GetText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("BY")
            tag: "p"
            lineHeight: 1.25
            wrapMode: Text.NoWrap
        }
    }
    GetText {
        objectName: "authorBoxUnknown"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.post.authorHidden
        text: root.post.author.unknownName
        tag: "p"
        wrapMode: Text.NoWrap
    }
    XInk {
        objectName: "authorBoxName"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.width)
        visible: !root.post.authorHidden
        marginTop: 10
        accessibleName: root.post.author.displayName
        onTapped: XRoute.author(root.post.author)

        GetText {
            text: root.post.author.displayName
            tag: "h3"
            weight: Font.Bold
            align: Text.AlignHCenter
        }
    }
    XInk {
        objectName: "authorBoxOriginal"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.hasOriginalLink
        accessibleName: qsTr("Original Content Link")
        onTapped: Util.launchURLInOS(root.post.originalContentLink)

        GetText {
            text: qsTr("Original Content Link")
            tag: "p2"
            wrapMode: Text.NoWrap
        }
    }
}
