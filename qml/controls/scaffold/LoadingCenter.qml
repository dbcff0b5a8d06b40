pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A centred progress indicator, line width 4: track in the link colour, moving part in
// textOnAccent.
Item {
    implicitWidth: ring.implicitWidth
    implicitHeight: ring.implicitHeight

    ProgressRing {
        id: ring
        anchors.centerIn: parent
        lineWidth: 4
        trackColor: ThemeProvider.col.link
        color: ThemeProvider.col.textOnAccent
    }
}
