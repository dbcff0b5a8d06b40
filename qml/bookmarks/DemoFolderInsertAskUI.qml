pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// What shows when there are no folders at all: the notice and a button that inserts the three
// demo folders behind a loading dialog. The refreshed provider then replaces this panel.
Rectangle {
    id: root

    // The item being read, whose membership is reloaded with the folders; -1 for none.
    property real postId: -1
    property real margin: 0
    readonly property alias loadingDialog: loadingDialog
    // The notice that there are no folders.
    readonly property XTile notice: notice

    objectName: "demoFolderInsertAskUI"
    color: ThemeProvider.col.backgroundCard
    implicitWidth: flow.implicitWidth + 2 * margin
    implicitHeight: flow.implicitHeight + 2 * margin

    Flow {
        id: flow
        x: root.margin
        y: root.margin
        width: root.width - 2 * root.margin
        spacing: 0

        // No focus stop of its own: it takes the focus when the last folder goes, so that a
        // screen reader says there is none.
        XTile {
            id: notice
            objectName: "demoNoFolder"
            title: qsTr("কোন ফোল্ডার এড করা হয় নি!")
            titleTag: "p"
            interactive: false
            Accessible.role: Accessible.StaticText
        }
        XCardTile {
            objectName: "demoInsert"
            titleText: qsTr("Insert Demo Folders")
            onTapped: {
                loadingDialog.open()
                BookmarkProvider.insertDemo(root.postId)
            }
        }
    }

    // Not closed by a tap outside; the end of the insert closes it.
    Popup {
        id: loadingDialog
        objectName: "demoLoadingDialog"
        PopupAccess.name: qsTr("লোড হচ্ছে")
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.CloseOnEscape
        padding: 20
        background: Rectangle {
            color: ThemeProvider.col.backgroundCard
            radius: 4
        }
        contentItem: LoadingCenter {}
    }

    Connections {
        target: BookmarkProvider
        function onDemoFoldersInserted() { loadingDialog.close() }
        function onDemoFoldersFailed() {
            loadingDialog.close()
            Toast.showError(qsTr("Could not insert the demo folders!"), 4000)
        }
    }
}
