pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The window: the application frame with its routes, and above it the toast overlay. The toasts
// live in the window's overlay layer, above the dimming of an open dialog.
ApplicationWindow {
    id: window
    width: 1000
    height: 800
    visible: true
    // What is shown, then the application: "<title> — Velmora".
    title: app.screenTitle !== "" ? qsTr("%1 — %2").arg(app.screenTitle).arg(qsTr("Velmora")) : qsTr("Velmora")
    color: ThemeProvider.isLoaded ? ThemeProvider.col.backgroundCard : Qt.rgba(1, 1, 1, 0.24)

    RuvoApp {
        id: app
        objectName: "ruvoApp"
        anchors.fill: parent
    }

    ToastOverlay {
        parent: window.Overlay.overlay
        anchors.fill: parent
    }
}
