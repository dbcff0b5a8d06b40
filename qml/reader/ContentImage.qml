pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An image of the item's body, through the image cache: a 300 × 250 box with a hairline border,
// the image scaled to the box's width. Shown whether or not the item's own image loads.
Item {
    id: root

    property string blockText
    readonly property alias status: image.status
    // A relative address in the body is the site's, not the interface's.
    readonly property url address: Util.imageUrl(blockText)

    objectName: "contentImage"
    implicitHeight: 250
    Accessible.role: Accessible.Graphic
    Accessible.name: imageStatus.text

    Rectangle {
        id: box
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(300, root.width)
        height: 250
        color: "transparent"
        // A hairline: 0.26 of a pixel's worth of the text colour. A border narrower than a
        // pixel fills the whole box black under the OpenGL renderer.
        border.width: 1
        border.color: Qt.rgba(ThemeProvider.col.text.r, ThemeProvider.col.text.g, ThemeProvider.col.text.b, 0.26)
        clip: true

        Image {
            id: image
            objectName: "contentImagePicture"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            source: root.address
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectFit
            visible: status === Image.Ready
        }
        GetText {
            id: imageStatus
            objectName: "contentImageStatus"
            anchors.centerIn: parent
            width: parent.width
            visible: image.status !== Image.Ready
            text: image.status === Image.Loading ? qsTr("loading image...") : qsTr("image not loaded...")
            tag: "p3"
            align: Text.AlignHCenter
        }
        MouseArea {
            anchors.fill: parent
            onClicked: Util.onImageTap(String(root.address))
            onPressAndHold: Util.onImageLongTap(String(root.address))
        }
    }
}
