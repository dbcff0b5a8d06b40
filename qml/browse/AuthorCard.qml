// No bound component behaviour here: the title and trailing parts are components handed to
// XTile's Loaders, which Qt 6.4 cannot give bound components. Without it, Qt 6.4's qmllint
// cannot follow the ids those components use, so its "unqualified" check is off inside them.
import QtQuick
import Velmora

// One writer of the writers' list: the name and the count of the writer's items on a card;
// a tap opens the writer's archive.
XCardTile {
    id: root

    required property string displayName
    required property string countText
    required property author author

    objectName: "authorCard"
    titleText: displayName
    // qmllint disable unqualified
    title: Component {
        GetText {
            objectName: "authorCardName"
            text: DisplayText.ltr(DisplayText.elide(root.displayName, font, width, 1))
            tag: "h4"
            maximumLineCount: 1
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
    // qmllint enable unqualified
    onTapped: XRoute.author(root.author)
}
