pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A run of the item's body as rich text: the theme's style sheet over the content font, size
// and text colour. Links go through Util.launchURL, which opens the site's own items here.
Text {
    id: root

    property string blockText

    objectName: "contentRich"
    textFormat: Text.RichText
    text: ThemeProvider.htmlStyleSheet + blockText
    font.family: ThemeProvider.userContentFont
    // Whole pixels, rounded as the style sheet rounds them: Qt draws only whole pixel sizes.
    font.pixelSize: Math.max(1, Math.round(ThemeProvider.fontSize))
    color: ThemeProvider.col.text
    wrapMode: Text.Wrap
    onLinkActivated: (link) => Util.launchURL(link)

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
