pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Snack bars asked for through Util.snack, at the foot of the current screen.
Item {
    id: root
    height: bar.visible ? bar.height : 0
    z: 900

    Connections {
        target: Util
        function onSnackRequested(message: string) { bar.show(message) }
    }

    SnackBar {
        id: bar
        objectName: "snackBar"
        width: root.width
        anchors.bottom: parent.bottom
    }
}
