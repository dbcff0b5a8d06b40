pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home screen's "continue reading": the unfinished item opened last, its archive and how
// far it was read. A tap opens it at the place reached. Takes no room when there is none.
Item {
    id: root

    readonly property alias continueState: continueState

    implicitHeight: continueState.hasItem ? card.implicitHeight + 10 : 0
    visible: continueState.hasItem

    ContinueReading {
        id: continueState
    }

    XCardTile {
        id: card
        objectName: "continueCard"
        x: 16
        y: 10
        width: parent.width - 32
        leadingIcon: "auto_stories"
        leadingIconColor: ThemeProvider.col.link
        titleText: DisplayText.ltr(continueState.post.postTitle)
        titleWeight: Font.Bold
        subtitle: qsTr("Continue reading · %1 · %2% read").arg(continueState.archiveName).arg(continueState.percent)
        trailingIcon: "chevron_right"
        onTapped: XRoute.openPost(continueState.post)
        Component.onCompleted: tile.Accessible.name = Qt.binding(
            () => qsTr("Continue reading: %1, %2% read").arg(continueState.post.postTitle).arg(continueState.percent))
    }
}
