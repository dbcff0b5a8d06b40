pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The home screen's navigation drawer: the entries of the site configuration, the reading
// history, a divider, the footer and the version line. Archive entries are handed to the home
// screen; pages (the screens of the route table among them, the history too), the contact mail
// and the custom actions go to Util.
Drawer {
    id: root

    // The post type on screen; its entry is highlighted.
    property string postType
    // The entries are made when the drawer first starts to open, not before the home
    // screen's first frame.
    property bool entriesMade: false
    readonly property alias entries: entryRepeater

    signal archiveTap(string slug)

    function entryTapped(item: navItem) {
        if (item.slug === "divider")
            return
        close()
        if (item.type === NavItemType.Kind.archive)
            archiveTap(item.slug)
        else if (item.type === NavItemType.Kind.page)
            _loadPage(item.slug)
        else
            _customNavEvent(item.slug)
    }

    // Pages and custom actions are the shell's operations.
    function _loadPage(slug: string) {
        Util._loadPage(slug)
    }

    function _customNavEvent(slug: string) {
        Util._customNavEvent(slug)
    }

    objectName: "appDrawer"
    PopupAccess.name: qsTr("মেনু")
    onAboutToShow: entriesMade = true
    onPositionChanged: if (position > 0) entriesMade = true
    edge: Qt.LeftEdge
    parent: Overlay.overlay
    width: Math.min(304, (parent ? parent.width : 304) * 0.85)
    height: parent ? parent.height : 0
    padding: 0

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard

        // A press that nothing in the drawer takes (a divider, the gaps) would close it.
        MouseArea {
            anchors.fill: parent
        }

        // Elevation 16: a soft edge on the open side.
        Rectangle {
            anchors.left: parent.right
            width: 8
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: ThemeProvider.col.shadow }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    contentItem: root.entryList

    // The content item, declared apart so that its parts can be named (a named part of the
    // deferred contentItem would not be deferred anyway).
    readonly property Flickable entryList: Flickable {
        id: list
        objectName: "drawerList"
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: list.width

            Repeater {
                id: entryRepeater
                model: root.entriesMade ? Site.navItems : []

                DrawerEntry {
                    required property navItem modelData
                    required property int index

                    objectName: isDivider ? "drawerDivider_" + index : "drawerEntry_" + modelData.slug
                    width: column.width
                    item: modelData
                    postType: root.postType
                    onActivated: root.entryTapped(modelData)
                }
            }
            // The reader's own screen, after the site's entries.
            XTile {
                objectName: "drawerHistory"
                visible: root.entriesMade
                width: column.width
                title: qsTr("পড়ার ইতিহাস")
                borderRadius: 0
                onTapped: {
                    root.close()
                    root._loadPage("reading-history")
                }
            }
            XTile {
                objectName: "drawerMarks"
                visible: root.entriesMade
                width: column.width
                title: "হাইলাইট ও নোট"
                borderRadius: 0
                onTapped: {
                    root.close()
                    root._loadPage("marks")
                }
            }
            Item {
                objectName: "drawerDivider"
                width: parent.width
                height: 16
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: ThemeProvider.col.divider
                }
            }
            GetFooter {
                width: parent.width
                marginBottom: 10
            }
            GetText {
                objectName: "drawerVersion"
                width: parent.width
                text: Util.appVersionLine
                tag: "p2"
                color: ThemeProvider.col.accent
                align: Text.AlignHCenter
                bottomPadding: 10
            }
        }
    }
}
