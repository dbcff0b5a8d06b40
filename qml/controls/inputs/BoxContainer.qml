pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A box with curved corners and the card shadow around a column of content.
Item {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 20

    CardShadow {
        boxRadius: 10
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: ThemeProvider.col.backgroundCard
    }
    Column {
        id: column
        y: 10
        width: root.width
    }
}
