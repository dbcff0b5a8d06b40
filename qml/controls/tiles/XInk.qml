pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A padded tappable box: margin outside, then a surface with the ink reaction, then an optional
// fill and 1-wide border, then the inner padding and the child.
Item {
    id: root

    default property alias child: button.contentItem
    property alias button: button
    property alias accessibleName: button.text

    property real margins: 0
    property real marginLeft: margins
    property real marginRight: margins
    property real marginTop: margins
    property real marginBottom: margins

    property real horizontalPadding: 10
    property real verticalPadding: 5
    property real paddingLeft: horizontalPadding
    property real paddingRight: horizontalPadding
    property real paddingTop: verticalPadding
    property real paddingBottom: verticalPadding

    property color color: "transparent"
    // Transparent means no border.
    property color borderColor: "transparent"
    readonly property bool hasBorder: borderColor.a > 0
    property real borderRadius: 5
    property bool interactive: true

    signal tapped()
    signal longTapped()

    implicitWidth: button.implicitWidth + marginLeft + marginRight
    implicitHeight: button.implicitHeight + marginTop + marginBottom

    TapButton {
        id: button
        objectName: root.objectName !== "" ? root.objectName + "_button" : ""
        x: root.marginLeft
        y: root.marginTop
        width: Math.max(0, root.width - root.marginLeft - root.marginRight)
        height: Math.max(0, root.height - root.marginTop - root.marginBottom)
        enabled: root.interactive
        focusRadius: root.borderRadius
        leftPadding: root.paddingLeft
        rightPadding: root.paddingRight
        topPadding: root.paddingTop
        bottomPadding: root.paddingBottom
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding

        background: Item {
            InkLayer {
                anchors.fill: parent
                radius: root.borderRadius
                hovered: button.hovered
                pressed: button.pressed
                focused: button.visualFocus
            }
            Rectangle {
                anchors.fill: parent
                radius: root.borderRadius
                color: root.color
                border.width: root.hasBorder ? 1 : 0
                border.color: root.borderColor
            }
        }

        onClicked: root.tapped()
        onPressAndHold: root.longTapped()
    }
}
