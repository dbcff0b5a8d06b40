pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The keyboard's way through the links of the body, which live in rows the list makes lazily:
// one focusable stand-in that holds the link reached (a block and the link's index in it).
// Tab and Shift+Tab move from link to link, from the block at the top of the view on, and past
// the last (or the first) on to the next control; Enter opens the link, the Menu key or
// Shift+F10 asks for its menu. The block draws the focus ring (BlockMarks).
Item {
    id: root

    required property ListView view
    required property BodyTextState bodyText
    property int block: -1
    property int link: -1
    property var links: []
    readonly property var current: root.link >= 0 && root.link < root.links.length ? root.links[root.link] : null
    readonly property string href: root.current !== null ? root.current.href : ""

    signal menuRequested(string link)

    // The next (step 1) or previous (-1) link; false when there is none that way.
    function go(step: int): bool {
        if (root.block >= 0 && root.link + step >= 0 && root.link + step < root.links.length) {
            root.link += step
            root.show()
            return true
        }
        let from = root.block
        if (from < 0) {
            const top = root.view.indexAt(root.view.width / 2, root.view.contentY + 1)
            from = step > 0 ? Math.max(-1, top - 1) : root.view.count
        }
        for (let next = root.bodyText.linkBlockFrom(from, step); next >= 0; next = root.bodyText.linkBlockFrom(next, step)) {
            const found = root.bodyText.linksIn(next)
            if (found.length === 0)
                continue
            root.links = found
            root.block = next
            root.link = step > 0 ? 0 : found.length - 1
            root.show()
            return true
        }
        return false
    }
    function show() {
        root.view.positionViewAtIndex(root.block, ListView.Contain)
    }

    objectName: "linkCursor"
    width: 1
    height: 1
    activeFocusOnTab: root.bodyText.ready && root.bodyText.linkBlockFrom(-1, 1) >= 0
    onActiveFocusChanged: {
        if (root.activeFocus && !root.go(1))
            root.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        if (!root.activeFocus)
            root.block = -1
    }
    Accessible.role: Accessible.Link
    Accessible.name: root.current !== null ? root.bodyText.blockText(root.block).substring(root.current.start, root.current.end)
                                           : qsTr("লিংক")
    Accessible.description: root.href

    Keys.onTabPressed: (event) => { event.accepted = root.go(1) }
    Keys.onBacktabPressed: (event) => { event.accepted = root.go(-1) }
    Keys.onReturnPressed: if (root.href !== "") Util.launchURL(root.href)
    Keys.onEnterPressed: if (root.href !== "") Util.launchURL(root.href)
    Keys.onPressed: (event) => {
        if (root.href !== "" && (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))) {
            event.accepted = true
            root.menuRequested(root.href)
        }
    }
}
