// No bound component behaviour here: the title and trailing parts are components handed to
// XCardTile, which creates them in its own context.
import QtQuick
import Velmora

// One writer of the writers' list: the name and the count of the writer's items on a card;
// a tap opens the writer's archive.
XCardTile {
    id: root

    required property string displayName
    required property string countText
    required property var author

    objectName: "authorCard"
    titleText: displayName
    title: Component {
        GetText {
            objectName: "authorCardName"
            text: root.displayName
            tag: "h4"
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    trailing: Component {
        GetText {
            objectName: "authorCardCount"
            text: root.countText
            tag: "p"
            weight: Font.Bold
            wrapMode: Text.NoWrap
        }
    }
    onTapped: XRoute.author(root.author)
}
