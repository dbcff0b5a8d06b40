pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The notice of a newer build: what is new and a button to the platform's download place.
// A tap outside closes it. Until the theme has loaded it shows only a progress indicator.
Dialog {
    id: root

    property int latestVersion: 0
    property string updateInfo

    function showUpdateModal(version: int, info: string) {
        latestVersion = version
        updateInfo = info
        open()
    }

    objectName: "updateModal"
    PopupAccess.name: qsTr("New version (%1) available!").arg(root.latestVersion)
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 400, 480)
    height: Math.min(implicitHeight, parent ? parent.height - 40 : implicitHeight)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    topPadding: 16

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 4
    }

    header: GetText {
        objectName: "updateModalTitle"
        visible: ThemeProvider.isLoaded
        text: qsTr("New version (%1) available!").arg(root.latestVersion)
        tag: "h4"
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    contentItem: root.body

    // The content item, declared apart so that its parts can be named (a named part of the
    // deferred contentItem would not be deferred anyway).
    readonly property Item body: Item {
        implicitWidth: 300
        implicitHeight: ThemeProvider.isLoaded ? details.implicitHeight : ring.implicitHeight

        ProgressRing {
            id: ring
            anchors.centerIn: parent
            lineWidth: 4
            visible: !ThemeProvider.isLoaded
        }
        Flickable {
            anchors.fill: parent
            visible: ThemeProvider.isLoaded
            clip: true
            contentWidth: width
            contentHeight: details.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: details
                width: parent.width

                GetText {
                    width: parent.width
                    text: qsTr("What's new in there?\n")
                    tag: "p2"
                }
                GetText {
                    objectName: "updateModalInfo"
                    width: parent.width
                    text: root.updateInfo
                    tag: "p"
                }
                GetText {
                    width: parent.width
                    text: qsTr("\nPlease update...")
                    tag: "p2"
                }
            }
        }
    }

    footer: DialogFooter {
        visible: ThemeProvider.isLoaded

        DialogButton {
            objectName: "updateModalButton"
            text: qsTr("Update")
            primary: true
            onTapped: {
                root.close()
                Util.launchURL(Util.updateUrl())
            }
        }
    }
}
