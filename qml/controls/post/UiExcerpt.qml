pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The excerpt paragraph in the content font at the user's size, read left to right even when
// it starts with an Arabic quotation. Nothing for galleries and posters.
GetText {
    id: root

    required property post post

    objectName: "uiExcerpt"
    visible: post.excerpt !== ""
    text: DisplayText.ltr(post.excerpt)
    tag: "p"
    fontFamily: ThemeProvider.userContentFont
    fontSize: ThemeProvider.fontSize
    leftPadding: 20
    rightPadding: 20
    topPadding: 5
    bottomPadding: 10
}
