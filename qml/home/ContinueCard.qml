pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home screen's "continue reading": the unfinished item opened last, its archive and how
// far it was read. A tap opens it at the place reached. Takes no room when there is none.
Item {
    id: root

    readonly property alias continueState: continueState
    readonly property string shareText: qsTr("%1% পড়া হয়েছে").arg(Util.tNum(continueState.percent))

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
        // A page belongs to no archive: its card names none.
        subtitle: continueState.archiveName !== ""
            ? qsTr("পড়া চালিয়ে যান · %1 · %2").arg(continueState.archiveName).arg(root.shareText)
            : qsTr("পড়া চালিয়ে যান · %1").arg(root.shareText)
        trailingIcon: "chevron_right"
        onTapped: XRoute.openPost(continueState.post)
        Component.onCompleted: tile.Accessible.name = Qt.binding(
            () => qsTr("পড়া চালিয়ে যান: %1, %2% পড়া হয়েছে").arg(continueState.post.postTitle).arg(Util.tNum(continueState.percent)))
    }
}
