pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A list row without a background of its own: leading, title, subtitle and trailing inside a
// tappable area with rounded corners.
AbstractButton {
    id: root

    property string title
    property string titleTag: "p"
    property int titleAlign: Text.AlignLeft
    property color titleColor: ThemeProvider.col.text
    // Replaces the title text when given.
    property Component titleItem: null
    property string subtitle
    property Component leading: null
    // A Material icon name shown as the leading element when no `leading` is given.
    property string leadingIcon
    property Component trailing: null
    property real borderRadius: 5
    // Fill under the row; the ink shows through a transparent fill.
    property color color: "transparent"

    signal tapped()
    signal longTapped()

    hoverEnabled: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    Accessible.name: title

    contentItem: RowLayout {
        spacing: 16

        Loader {
            active: root.leading !== null
            visible: active
            sourceComponent: root.leading
            Layout.alignment: Qt.AlignVCenter
        }
        MaterialIcon {
            visible: root.leading === null && root.leadingIcon !== ""
            icon: root.leadingIcon
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Loader {
                active: root.titleItem !== null
                visible: active
                sourceComponent: root.titleItem
                Layout.fillWidth: true
            }
            GetText {
                objectName: "tileTitle"
                visible: root.titleItem === null
                text: root.title
                tag: root.titleTag
                color: root.titleColor
                align: root.titleAlign
                Layout.fillWidth: true
            }
            GetText {
                visible: root.subtitle !== ""
                text: root.subtitle
                tag: "p2"
                Layout.fillWidth: true
            }
        }
        Loader {
            active: root.trailing !== null
            visible: active
            sourceComponent: root.trailing
            Layout.alignment: Qt.AlignVCenter
        }
    }

    background: Item {
        InkLayer {
            anchors.fill: parent
            radius: root.borderRadius
            hovered: root.hovered
            pressed: root.pressed
            focused: root.visualFocus
        }
        Rectangle {
            anchors.fill: parent
            radius: root.borderRadius
            color: root.color
        }
    }

    onClicked: root.tapped()
    onPressAndHold: root.longTapped()
}
