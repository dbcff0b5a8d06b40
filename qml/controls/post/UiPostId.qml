pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The id line; a tap copies the item's short address.
XInk {
    id: root

    required property post post
    property int mainAlign: Qt.AlignLeft

    objectName: "uiPostId"
    borderRadius: 0
    marginBottom: 10
    horizontalPadding: 20
    verticalPadding: 10
    accessibleName: qsTr("%1-এর শর্ট লিংক কপি করুন").arg(post.ID)
    onTapped: Util.copyToCB(root.post.shortUrl, "", qsTr("Copied short url!"))

    IconLabelRow {
        icon: "link"
        angle: 40
        mainAlign: root.mainAlign
        label: String(root.post.ID)
    }
}
