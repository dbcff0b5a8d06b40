pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An item's image through the network image cache, centred and never wider than its box; a
// 150-high placeholder text while it loads or when it fails. Nothing when hidden.
Item {
    id: root

    property string url
    property bool hideImage: false
    readonly property alias status: image.status

    signal tapped()
    signal longPressed()

    visible: !hideImage
    implicitHeight: hideImage ? 0 : image.status === Image.Ready ? image.height : 150

    Image {
        id: image
        objectName: "uiImagePicture"
        anchors.horizontalCenter: parent.horizontalCenter
        source: root.hideImage ? "" : root.url
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectFit
        visible: status === Image.Ready
        width: status === Image.Ready ? Math.min(root.width, implicitWidth) : 0
        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0

        MouseArea {
            anchors.fill: parent
            onClicked: root.tapped()
            onPressAndHold: root.longPressed()
        }
    }

    GetText {
        objectName: "uiImageStatus"
        visible: image.status !== Image.Ready
        anchors.centerIn: parent
        width: parent.width
        text: image.status === Image.Loading ? qsTr("loading image...") : qsTr("image not loaded...")
        tag: "p2"
        align: Text.AlignHCenter
    }
}
