pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The progress of a fetch of new content: neither a tap outside nor Escape closes it; it shows
// while `running` is true.
Popup {
    id: root

    property bool running: false

    objectName: "fetchDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 24
    visible: running

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 5
    }

    contentItem: LoadingCenter {}
}
