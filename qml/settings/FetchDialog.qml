pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The progress of a fetch of new content: it opens as the fetch starts and closes as it ends.
// A tap outside does not close it; Escape or its button does, and the fetch goes on behind it
// (its outcome is still told). A fetch asked for again while one runs shows it once more.
Popup {
    id: root

    property bool running: false

    // Shows the dialog again while a fetch runs.
    function show(): void {
        if (root.running)
            root.open()
    }

    objectName: "fetchDialog"
    PopupAccess.name: qsTr("নতুন কনটেন্ট আনা হচ্ছে")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 420, 420)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 24
    onRunningChanged: root.running ? root.open() : root.close()
    Component.onCompleted: root.show()

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 5
    }

    contentItem: root.body

    // The content item, declared apart so that its parts can be named.
    readonly property Column body: Column {
        spacing: 16

        LoadingCenter {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        GetText {
            objectName: "fetchDialogText"
            width: parent.width
            text: qsTr("সাইট থেকে নতুন কনটেন্ট আনা হচ্ছে… উত্তর আসতে একটু সময় লাগতে পারে। এটি বন্ধ করলেও আনা চলতে থাকবে।")
            tag: "p"
            align: Text.AlignHCenter
        }
        XInk {
            objectName: "fetchDialogClose"
            anchors.right: parent.right
            horizontalPadding: 16
            verticalPadding: 8
            accessibleName: qsTr("বন্ধ করুন")
            onTapped: root.close()
            GetText {
                text: qsTr("বন্ধ করুন")
                tag: "p"
                color: ThemeProvider.col.link
                wrapMode: Text.NoWrap
            }
        }
    }
}
