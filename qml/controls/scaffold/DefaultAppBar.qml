pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The standard app bar: an optional menu or back button, a tappable title and the actions at
// the end, with the shadow colour of the theme under it.
Rectangle {
    id: root

    property string title
    property alias actions: actionsRow.children
    property bool showMenu: false
    property bool showBack: false

    signal titleTap()
    signal menuTap()
    signal backTap()

    implicitHeight: 56
    color: ThemeProvider.col.backgroundCard
    z: 1

    Rectangle {
        anchors.top: parent.bottom
        width: parent.width
        height: 4
        gradient: Gradient {
            GradientStop { position: 0; color: ThemeProvider.col.shadow }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0

        IconBtn {
            objectName: "appBarMenu"
            visible: root.showMenu
            iconName: "menu"
            toolTip: qsTr("মেনু খুলুন")
            onClicked: root.menuTap()
        }
        IconBtn {
            objectName: "appBarBack"
            visible: root.showBack && !root.showMenu
            iconName: "arrow_back"
            toolTip: qsTr("ফিরে যান")
            onClicked: root.backTap()
        }
        XInk {
            objectName: "appBarTitle"
            Layout.leftMargin: root.showMenu || root.showBack ? 8 : 12
            Layout.maximumWidth: root.width - actionsRow.width - 80
            horizontalPadding: 5
            verticalPadding: 2.5
            borderRadius: 5
            accessibleName: root.title
            onTapped: root.titleTap()

            GetText {
                // The title box's most, less its padding.
                readonly property real room: root.width - actionsRow.width - 80 - 10

                text: DisplayText.ltr(DisplayText.elide(root.title, font, room, 1))
                tag: "h4"
                wrapMode: Text.NoWrap
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Row {
            id: actionsRow
        }
    }
}
