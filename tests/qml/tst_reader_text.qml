pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The reader's body as text the user works with: selecting by pointer and keys, the menus of a
// link and of the selection, find in the item, the keyboard's way through links, Ctrl+wheel.
Item {
    id: root
    width: 600
    height: 700

    MyHomePageState {
        id: archiveState
    }
    Component {
        id: pageComponent
        PageSingle {
            width: 600
            height: 700
        }
    }
    SignalSpy {
        id: navigateSpy
        target: XRoute
        signalName: "navigate"
    }

    TestCase {
        name: "ReaderText"
        when: windowShown

        // Three blocks: a paragraph, a quote, a paragraph with a link to a stored item (the
        // fixture's first, whose ID linkId gives once a body is open).
        property int linkId: 0
        readonly property string threeBlocks: "<p>আমি বাংলায় গান গাই</p><blockquote><p>উদ্ধৃত কথা</p></blockquote>"
                                              + "<p>শেষ <a href=\"https://ruvo.example/id/LINK/\">লিংক</a> কথা</p>"

        function openBody(content: string): var {
            tryCompare(ThemeProvider, "isLoaded", true)
            archiveState._load(1, "post", true)
            tryVerify(() => !archiveState.loading && archiveState.archive.postType === "post", 10000)
            linkId = archiveState.archive.posts[0].ID
            const post = TestSupport.changedPost(archiveState.archive.posts[0],
                                                 { postContent: content.replace("LINK", String(linkId)) })
            const page = createTemporaryObject(pageComponent, root, { post: post, fromStart: true })
            tryVerify(() => page.bodyItem !== null && page.bodyItem.count > 0 && page.bodyItem.bodyText.ready, 10000)
            return page
        }
        // The text of a block's row, made by scrolling it into view.
        function textOf(body: var, block: int): var {
            body.positionViewAtIndex(block, ListView.Contain)
            tryVerify(() => body.itemAtIndex(block) !== null)
            return body.itemAtIndex(block).block.textItem
        }
        // The middle of a character of a block's text, in root's coordinates.
        function pointIn(edit: var, offset: int): point {
            const r = edit.positionToRectangle(offset)
            return edit.mapToItem(root, r.x + 2, r.y + r.height / 2)
        }

        function init() {
            ReadingLog.clear()
            navigateSpy.clear()
        }

        function test_dragSelectsAcrossBlocksAndEachBlockDrawsItsPart() {
            const page = openBody(threeBlocks)
            const body = page.bodyItem
            const first = textOf(body, 0)
            const last = textOf(body, 2)
            const from = pointIn(first, 4)
            const to = pointIn(last, 3)
            mousePress(root, from.x, from.y)
            mouseMove(root, from.x + 20, from.y + 5)
            mouseMove(root, to.x, to.y)
            mouseRelease(root, to.x, to.y)
            compare(body.bodyText.selectedText, "বাংলায় গান গাই\nউদ্ধৃত কথা\nশেষ")
            compare(first.selectedText, "বাংলায় গান গাই")
            compare(textOf(body, 1).selectedText, "উদ্ধৃত কথা")
            // Kept through a change of text size and a scroll away and back.
            const size = ThemeProvider.fontSize
            ThemeProvider.changeFontSize(size + 2)
            tryCompare(ThemeProvider, "fontSize", size + 2)
            tryCompare(first, "selectedText", "বাংলায় গান গাই")
            body.positionViewAtEnd()
            tryCompare(textOf(body, 0), "selectedText", "বাংলায় গান গাই")
            ThemeProvider.changeFontSize(size)
            tryCompare(ThemeProvider, "fontSize", size)
            // A plain click clears it; a click on the link opens the item.
            const link = pointIn(textOf(body, 2), 5)
            mouseClick(root, link.x, link.y)
            verify(!body.bodyText.hasSelection)
            tryCompare(navigateSpy, "count", 1)
        }

        // Double click a word, triple click a paragraph, Shift+click extends, Ctrl+A everything.
        function test_clicksAndKeysSelect() {
            const page = openBody(threeBlocks)
            const body = page.bodyItem
            const first = textOf(body, 0)
            const word = pointIn(first, 6)
            mouseDoubleClickSequence(root, word.x, word.y)
            compare(body.bodyText.selectedText, "বাংলায়")
            mouseClick(root, word.x, word.y)
            wait(1) // the third press of a triple click comes quickly after the double click
            compare(body.bodyText.selectedText, "আমি বাংলায় গান গাই")
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            mouseClick(root, word.x, word.y)
            const end = pointIn(textOf(body, 1), 6)
            mouseClick(root, end.x, end.y, Qt.LeftButton, Qt.ShiftModifier)
            verify(body.bodyText.selectedText.startsWith("লায় গান গাই\nউদ্ধৃত"), body.bodyText.selectedText)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            compare(body.bodyText.selectionStart, 0)
            compare(body.bodyText.selectionEnd, body.bodyText.length)
        }

        // A press beside the text is the list's (it scrolls); the selection stays as it was.
        function test_pressBesideTheTextSelectsNothing() {
            const page = openBody(threeBlocks)
            const body = page.bodyItem
            body.bodyText.selectAll()
            const first = textOf(body, 0)
            const beside = first.mapToItem(root, -20, 5)
            verify(beside.x > 0)
            mouseClick(root, beside.x, beside.y)
            verify(body.bodyText.hasSelection)
        }

        // The right button: a link's menu, the selection's menu; and nothing elsewhere.
        function test_rightButtonMenus() {
            const page = openBody(threeBlocks)
            const body = page.bodyItem
            const link = pointIn(textOf(body, 2), 5)
            mouseClick(root, link.x, link.y, Qt.RightButton)
            let menu = findChild(body, "bodyMenu")
            tryVerify(() => menu !== null && menu.opened)
            verify(findChild(menu.contentItem, "bodyMenuCopyLink").visible)
            verify(!findChild(menu.contentItem, "bodyMenuCopy").visible)
            compare(navigateSpy.count, 0)
            menu.close()
            tryVerify(() => findChild(body, "bodyMenu") === null)
            body.bodyText.selectAll()
            const word = pointIn(textOf(body, 0), 2)
            mouseClick(root, word.x, word.y, Qt.RightButton)
            tryVerify(() => (menu = findChild(body, "bodyMenu")) !== null && menu.opened)
            verify(!findChild(menu.contentItem, "bodyMenuOpenLink").visible)
            verify(findChild(menu.contentItem, "bodyMenuSearch").visible)
            findChild(menu.contentItem, "bodyMenuSearch").triggered()
            compare(navigateSpy.count, 1)
            compare(navigateSpy.signalArguments[0][0], "/search")
            verify(navigateSpy.signalArguments[0][1].term.startsWith("আমি বাংলায়"))
        }

        function test_findInTheItem() {
            const page = openBody(threeBlocks)
            const body = page.bodyItem
            // A block with nothing to draw over it carries no marks at all, and the bar is
            // made only when asked for.
            compare(findChild(body.itemAtIndex(1), "hitMarks"), null)
            compare(findChild(page, "findBar"), null)
            keyClick(Qt.Key_F, Qt.ControlModifier)
            const bar = findChild(page, "findBar")
            verify(bar.visible)
            tryVerify(() => findChild(bar, "findField").activeFocus)
            // Typing (QtTest cannot type Bengali letters): the field's text, searched as an edit.
            bar.field.text = "কথা"
            bar.search(bar.field.text)
            compare(body.bodyText.hitCount, 2)
            compare(findChild(bar, "findLabel").text, "২টির মধ্যে ১")
            tryVerify(() => findChild(body.itemAtIndex(1), "hitMarks")?.rects.length === 1)
            compare(findChild(body.itemAtIndex(1), "currentHitMark").rects.length, 1)
            keyClick(Qt.Key_Return)
            compare(body.bodyText.currentHit, 1)
            compare(body.bodyText.currentHitBlock, 2)
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(body.bodyText.currentHit, 0)
            keyClick(Qt.Key_F3)
            compare(body.bodyText.currentHit, 1)
            keyClick(Qt.Key_F3, Qt.ShiftModifier)
            compare(body.bodyText.currentHit, 0)
            keyClick(Qt.Key_Escape)
            verify(!bar.visible)
            compare(body.bodyText.hitCount, 0)
            tryVerify(() => findChild(body.itemAtIndex(1), "hitMarks") === null)
            // "/" opens it again with the term kept.
            keyClick("/")
            verify(bar.visible)
            compare(body.bodyText.hitCount, 2)
            keyClick(Qt.Key_Escape)
        }

        // The hit in the last block of a long body, and far down inside one long block.
        function test_findScrollsTheHitIntoView() {
            let html = ""
            for (let i = 0; i < 120; ++i)
                html += "<p>অনুচ্ছেদ " + i + " কিছু কথা আর কথা</p><blockquote><p>উদ্ধৃতি</p></blockquote>"
            let lines = ""
            for (let i = 0; i < 60; ++i)
                lines += "এক দুই তিন চার পাঁচ ছয় সাত আট নয় দশ<br>"
            html += "<p>" + lines + "শেষেরকথা</p>"
            const page = openBody(html)
            const body = page.bodyItem
            page.openFind()
            const bar = findChild(page, "findBar")
            bar.field.text = "শেষেরকথা"
            bar.search(bar.field.text)
            compare(body.bodyText.hitCount, 1)
            const block = body.bodyText.currentHitBlock
            compare(block, body.count - 1)
            tryVerify(() => body.itemAtIndex(block) !== null)
            const edit = body.itemAtIndex(block).block.textItem
            const hit = body.bodyText.currentHitIn(block)
            const rect = edit.positionToRectangle(hit.start)
            const inView = edit.mapToItem(body, rect.x, rect.y)
            verify(inView.y >= 0 && inView.y + rect.height <= body.height, inView.y)
            bar.close()
        }

        // Tab reaches the body's links after the lines above it; Enter opens one.
        function test_tabReachesLinks() {
            const page = openBody(threeBlocks)
            const body = page.bodyItem
            const cursor = body.linkCursor
            verify(cursor.activeFocusOnTab)
            cursor.forceActiveFocus(Qt.TabFocusReason)
            compare(cursor.block, 2)
            compare(cursor.href, "https://ruvo.example/id/" + linkId + "/")
            compare(cursor.Accessible.name, "লিংক")
            tryVerify(() => findChild(body.itemAtIndex(2), "linkFocusRing")?.rects.length === 1)
            keyClick(Qt.Key_Return)
            tryCompare(navigateSpy, "count", 1)
            keyClick(Qt.Key_Tab) // past the last link: on to the next control
            verify(!cursor.activeFocus)
        }

        function test_ctrlWheelChangesTextSize() {
            const page = openBody(threeBlocks)
            const body = page.bodyItem
            const size = ThemeProvider.fontSize
            const before = body.contentY
            try {
                mouseWheel(body, body.width / 2, body.height / 2, 0, 120, Qt.NoButton, Qt.ControlModifier)
                tryCompare(ThemeProvider, "fontSize", size + 1)
                mouseWheel(body, body.width / 2, body.height / 2, 0, -120, Qt.NoButton, Qt.ControlModifier)
                tryCompare(ThemeProvider, "fontSize", size)
                compare(body.contentY, before)
            } finally {
                ThemeProvider.changeFontSize(size)
            }
        }
    }
}
