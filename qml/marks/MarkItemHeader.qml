pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The head of one item's marks on the marks screen: the item's title and how many of its
// marks are shown. A tap or Enter opens the item; the menu (right button, Menu key, Shift+F10)
// also takes this item's marks along, as Markdown to the clipboard or to a file.
TapButton {
    id: root

    required property real postId
    required property string postTitle
    required property int itemCount

    readonly property alias menuArea: menuArea

    signal exportRequested(int format, bool toFile)

    objectName: "markItemHeader"
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 6
    focusRadius: 5
    Accessible.name: root.postTitle
    Accessible.description: MarkText.countLabel(root.itemCount)
    Keys.onPressed: (event) => menuArea.handleKey(event)
    onClicked: XRoute.singleById(root.postId)

    contentItem: root.texts

    // The content item, declared apart so that its parts can be named.
    readonly property Item texts: Row {
        spacing: 8

        GetText {
            objectName: "markItemTitle"
            width: Math.min(implicitWidth, root.availableWidth - countText.width - 8)
            anchors.verticalCenter: parent.verticalCenter
            text: DisplayText.ltr(DisplayText.elide(root.postTitle, font, width, 2))
            tag: "p"
            weight: Font.DemiBold
            color: ThemeProvider.col.link
            maximumLineCount: 2
        }
        GetText {
            id: countText
            objectName: "markItemCount"
            anchors.verticalCenter: parent.verticalCenter
            text: MarkText.countLabel(root.itemCount)
            tag: "p3"
            opacity: 0.8
            wrapMode: Text.NoWrap
        }
    }
    background: InkLayer {
        radius: 5
        hovered: root.hovered
        pressed: root.pressed
        focused: root.visualFocus
    }

    ContextMenuArea {
        id: menuArea
        menu: ContextMenu {
            MenuItem {
                objectName: "markItemMenuOpen"
                text: "লেখাটি খুলুন"
                onTriggered: XRoute.singleById(root.postId)
            }
            MenuItem {
                objectName: "markItemMenuCopy"
                text: "এই লেখার হাইলাইট Markdown হিসেবে কপি করুন"
                onTriggered: root.exportRequested(PageMarksState.Markdown, false)
            }
            MenuItem {
                objectName: "markItemMenuSave"
                text: "এই লেখার হাইলাইট Markdown ফাইলে রাখুন…"
                onTriggered: root.exportRequested(PageMarksState.Markdown, true)
            }
        }
    }
}
