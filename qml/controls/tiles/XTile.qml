pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A list row without a background of its own: leading, title, subtitle and trailing inside a
// tappable area with rounded corners. A row that only holds controls of its own (its trailing
// buttons) is not interactive: no focus stop and no reaction, its controls stay usable.
TapButton {
    id: root

    property string title
    property string titleTag: "p"
    property int titleAlign: Text.AlignLeft
    property color titleColor: ThemeProvider.col.text
    property int titleWeight: Font.Normal
    // A Material icon shown before the title, the two centred together (a button's title).
    property string titleIcon
    // Replaces the title text when given.
    property Component titleItem: null
    property string subtitle
    property string subtitleTag: "p2"
    property color subtitleColor: ThemeProvider.col.text
    property int subtitleAlign: Text.AlignLeft
    property Component leading: null
    // A Material icon name shown as the leading element when no `leading` is given.
    property string leadingIcon
    property color leadingIconColor: ThemeProvider.col.text
    // A short text shown as the leading element when there is neither `leading` nor an icon.
    property string leadingText
    property string leadingTextTag: "p2"
    property Component trailing: null
    // A Material icon name shown as the trailing element when no `trailing` is given.
    property string trailingIcon
    property color trailingIconColor: ThemeProvider.col.text
    property real borderRadius: 5
    // Fill under the row; the ink shows through a transparent fill.
    property color color: "transparent"
    property bool interactive: true

    signal tapped()
    signal longTapped()

    hoverEnabled: interactive
    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    focusRadius: borderRadius
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    Accessible.role: interactive ? Accessible.Button : Accessible.Grouping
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
            objectName: "tileLeadingIcon"
            visible: root.leading === null && root.leadingIcon !== ""
            icon: root.leadingIcon
            color: root.leadingIconColor
            Layout.alignment: Qt.AlignVCenter
        }
        GetText {
            objectName: "tileLeadingText"
            visible: root.leading === null && root.leadingIcon === "" && root.leadingText !== ""
            text: root.leadingText
            tag: root.leadingTextTag
            wrapMode: Text.NoWrap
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
            // Made only for a tile with a title icon: most tiles are list rows without one.
            Repeater {
                model: root.titleItem === null && root.titleIcon !== "" ? 1 : 0

                IconTitle {
                    objectName: "tileIconTitle"
                    icon: root.titleIcon
                    label: root.title
                    tag: root.titleTag
                    color: root.titleColor
                    Layout.fillWidth: true
                }
            }
            GetText {
                objectName: "tileTitle"
                visible: root.titleItem === null && root.titleIcon === ""
                text: root.title
                tag: root.titleTag
                color: root.titleColor
                align: root.titleAlign
                weight: root.titleWeight
                Layout.fillWidth: true
            }
            GetText {
                objectName: "tileSubtitle"
                visible: root.subtitle !== ""
                text: root.subtitle
                tag: root.subtitleTag
                color: root.subtitleColor
                align: root.subtitleAlign
                Layout.fillWidth: true
            }
        }
        Loader {
            active: root.trailing !== null
            visible: active
            sourceComponent: root.trailing
            Layout.alignment: Qt.AlignVCenter
        }
        MaterialIcon {
            objectName: "tileTrailingIcon"
            visible: root.trailing === null && root.trailingIcon !== ""
            icon: root.trailingIcon
            color: root.trailingIconColor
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

    onClicked: if (root.interactive) root.tapped()
    onPressAndHold: if (root.interactive) root.longTapped()
}
