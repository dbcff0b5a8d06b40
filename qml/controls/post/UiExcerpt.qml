pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The excerpt paragraph in the content font at the user's size, read left to right even when
// it starts with an Arabic quotation. Nothing for galleries and posters. A search result shows
// the text around its match instead (styled text).
GetText {
    id: root

    required property post post
    property string markedText

    objectName: "uiExcerpt"
    visible: text !== ""
    text: DisplayText.ltr(markedText !== "" ? markedText : post.excerpt)
    textFormat: markedText !== "" ? Text.StyledText : Text.AutoText
    // What a screen reader reads: the letters, not the marking of a search match.
    Accessible.name: DisplayText.plain(text, markedText !== "")
    tag: "p"
    fontFamily: ThemeProvider.userContentFont
    fontSize: ThemeProvider.fontSize
    leftPadding: 20
    rightPadding: 20
    topPadding: 5
    bottomPadding: 10
}
