pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora

// The reading history screen on the test fixture: its order, following the log, removing a
// row, clearing after the question, items the content no longer has, and opening a row.
Item {
    id: root
    width: 600
    height: 800

    MyHomePageState {
        id: posts
    }
    Component {
        id: continueComponent
        ContinueCard {
            width: 500
        }
    }
    Component {
        id: glyphComponent
        ReadShareGlyph {
            size: 36
            color: "black"
        }
    }
    Component {
        id: pageComponent
        PageHistory {
            width: root.width
            height: root.height
        }
    }
    SignalSpy {
        id: navigateSpy
        target: XRoute
        signalName: "navigate"
    }

    TestCase {
        name: "History"
        when: windowShown

        // The first page of posts of the fixture.
        function fixturePosts() {
            tryCompare(ThemeProvider, "isLoaded", true)
            posts._load(1, "post", true)
            tryVerify(() => !posts.loading && posts.archive.postType === "post", 10000)
            return posts.archive.posts
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            tryCompare(page.pageState, "loading", false, 10000)
            tryVerify(() => page.bodyItem !== null)
            return page
        }

        // The ids of the rows, top to bottom.
        function shownIds(page) {
            const list = findChild(page.bodyItem, "historyList")
            list.forceLayout()
            const ids = []
            for (let i = 0; i < list.count; ++i)
                ids.push(list.itemAtIndex(i).postId)
            return ids
        }

        function rowOf(page, id) {
            const list = findChild(page.bodyItem, "historyList")
            for (let i = 0; i < list.count; ++i)
                if (list.itemAtIndex(i).postId === id)
                    return list.itemAtIndex(i)
            return null
        }

        function init() {
            ReadingLog.clear()
            navigateSpy.clear()
        }

        // Newest first, with archive, date and how far; an item opened again and one opened
        // while the screen shows go to the top; a finished item says so.
        // A page belongs to no archive: its continue card and its history row name none, with
        // no separator left empty.
        function test_pageItemNamesNoArchive() {
            tryCompare(ThemeProvider, "isLoaded", true)
            posts._load(1, "page", true)
            tryVerify(() => !posts.loading && posts.archive.postType === "page", 10000)
            const item = posts.archive.posts[0]
            ReadingLog.opened(item.ID)
            ReadingLog.notePlace(item.ID, 1, 0.5, 0.25)
            const card = createTemporaryObject(continueComponent, root)
            tryVerify(() => card.continueState.hasItem && card.continueState.post.ID === item.ID, 5000)
            const tile = findChild(card, "continueCard")
            tryCompare(tile, "subtitle", "পড়া চালিয়ে যান · ২৫% পড়া হয়েছে")

            const page = openPage()
            const row = rowOf(page, item.ID)
            const detail = findChild(row, "historyRowDetail").text
            verify(!detail.startsWith(" ·") && detail.indexOf(" ·  · ") < 0 && !detail.startsWith("\u200e ·"), detail)
            verify(/^[\u200e\u200f]*[A-Z]/.test(detail), detail)
            ReadingLog.remove(item.ID)
        }

        // The glyph of how far an item was read fills with the share: a little, half, nearly
        // all, and a tick once read; no two of them draw alike.
        function test_glyphShowsTheShare() {
            const glyph = createTemporaryObject(glyphComponent, root)
            const inked = (percent, finished) => {
                glyph.percent = percent
                glyph.finished = finished
                wait(50)
                const image = grabImage(glyph)
                let n = 0
                for (let x = 0; x < image.width; ++x)
                    for (let y = 0; y < image.height; ++y)
                        if (image.pixel(x, y).r < 0.5)
                            ++n
                return n
            }
            const little = inked(1, false)
            const half = inked(50, false)
            const most = inked(99, false)
            const read = inked(100, true)
            verify(little > 0)
            verify(half > little * 1.5, half + " " + little)
            verify(most > half * 1.3, most + " " + half)
            verify(read !== most)
        }

        function test_orderAndDetails() {
            const items = fixturePosts()
            for (const i of [0, 1, 2])
                ReadingLog.opened(items[i].ID)
            ReadingLog.notePlace(items[1].ID, 4, 0.2, 0.4)
            ReadingLog.noteFinished(items[0].ID)
            const page = openPage()
            compare(page.title, "পড়ার ইতিহাস")
            compare(shownIds(page), [items[2].ID, items[1].ID, items[0].ID])
            verify(!findChild(page.bodyItem, "historyEmpty").visible)

            const started = rowOf(page, items[1].ID)
            compare(findChild(started, "historyRowProgress").text, "৪০%")
            compare(findChild(started, "historyRowGlyph").percent, 40)
            verify(!findChild(started, "historyRowGlyph").finished)
            const detail = findChild(started, "historyRowDetail").text
            verify(detail.startsWith("মুলপাতা · "), detail)
            const opened = new Date(ReadingLog.recordOf(items[1].ID).lastOpened)
            verify(detail.indexOf(opened.getFullYear() + ",") > 0, detail)
            verify(/[A-Z][a-z]+ \d{1,2}, \d{4}, \d\d:\d\d/.test(detail), detail)
            compare(findChild(rowOf(page, items[0].ID), "historyRowProgress").text, "পড়া হয়েছে")
            verify(findChild(rowOf(page, items[0].ID), "historyRowGlyph").finished)

            ReadingLog.opened(items[0].ID)
            ReadingLog.opened(items[3].ID)
            tryCompare(page.pageState.model, "count", 4)
            compare(shownIds(page), [items[3].ID, items[0].ID, items[2].ID, items[1].ID])
        }

        function test_remove_data() {
            return [
                { tag: "button", byMenu: false },
                { tag: "menu", byMenu: true },
            ]
        }
        // The row leaves the screen and the log; the others stay in their order.
        function test_remove(data) {
            const items = fixturePosts()
            for (const i of [0, 1, 2])
                ReadingLog.opened(items[i].ID)
            const page = openPage()
            const row = rowOf(page, items[1].ID)
            if (data.byMenu) {
                findChild(row, "historyRowOpen").forceActiveFocus()
                keyClick(Qt.Key_Menu)
                const menu = row.menuArea.made
                tryCompare(menu, "opened", true)
                mouseClick(findChild(menu.contentItem, "historyMenuRemove"))
            } else {
                mouseClick(findChild(row, "historyRowRemove"))
            }
            tryCompare(ReadingLog, "count", 2)
            compare(ReadingLog.markOf(items[1].ID), ReadingLog.Unread)
            tryCompare(page.pageState.model, "count", 2)
            compare(shownIds(page), [items[2].ID, items[0].ID])
            compare(navigateSpy.count, 0, "removing opens nothing")
        }

        // The focus stays in the list when a row leaves it from the keyboard: on the row that
        // takes its place, the one above when the last went, the empty list when none is left.
        function test_removeKeepsTheFocus_data() {
            return [
                { tag: "Delete key, middle row", way: "Delete", rows: 3, at: 1, then: 1 },
                { tag: "Delete key, last row", way: "Delete", rows: 3, at: 2, then: 1 },
                { tag: "Delete key, only row", way: "Delete", rows: 1, at: 0, then: -1 },
                { tag: "button by Space, first row", way: "button", rows: 3, at: 0, then: 0 },
                { tag: "button by Space, only row", way: "button", rows: 1, at: 0, then: -1 },
                { tag: "menu by keys, middle row", way: "menu", rows: 3, at: 1, then: 1 },
                { tag: "menu by keys, last row", way: "menu", rows: 2, at: 1, then: 0 },
            ]
        }
        function test_removeKeepsTheFocus(data) {
            const items = fixturePosts()
            for (let i = 0; i < data.rows; ++i)
                ReadingLog.opened(items[i].ID)
            const page = openPage()
            const before = shownIds(page)
            const list = findChild(page.bodyItem, "historyList")
            const row = list.itemAtIndex(data.at)
            if (data.way === "button") {
                findChild(row, "historyRowRemove").forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
            } else {
                row.openButton.forceActiveFocus(Qt.TabFocusReason)
                if (data.way === "Delete") {
                    keyClick(Qt.Key_Delete)
                } else {
                    keyClick(Qt.Key_Menu)
                    tryCompare(row.menuArea.made, "opened", true)
                    keyClick(Qt.Key_Down)
                    keyClick(Qt.Key_Return)
                }
            }
            tryCompare(page.pageState.model, "count", data.rows - 1)
            const left = before.filter((id, i) => i !== data.at)
            compare(shownIds(page), left)
            const expected = data.then < 0 ? findChild(page.bodyItem, "historyEmptyState")
                                           : rowOf(page, left[data.then]).openButton
            tryVerify(() => expected.activeFocus, 5000, "the focus on " + (data.then < 0 ? "the empty list" : "row " + data.then))
            verify(findChild(expected, "focusRing").visible, "its ring shown")
            compare(navigateSpy.count, 0)
        }

        // After "Clear all", nothing is left to act on but the empty list, which has the focus.
        function test_clearAllFocusesTheEmptyList() {
            const items = fixturePosts()
            ReadingLog.opened(items[0].ID)
            ReadingLog.opened(items[1].ID)
            const page = openPage()
            const clearAll = findChild(page.header, "historyClearAll")
            clearAll.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(page.clearDialog, "opened", true)
            const yes = findChild(page.clearDialog.footer, "confirmYes").button
            yes.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(page.pageState.model, "count", 0)
            tryCompare(page.clearDialog, "visible", false)
            const empty = findChild(page.bodyItem, "historyEmptyState")
            tryVerify(() => empty.activeFocus, 5000)
            verify(findChild(empty, "focusRing").visible)
            compare(empty.Accessible.name, findChild(page.bodyItem, "historyEmpty").text)
        }

        // "Clear all" asks first: No keeps every item, Yes forgets them all.
        function test_clearAllAsks() {
            const items = fixturePosts()
            ReadingLog.opened(items[0].ID)
            ReadingLog.opened(items[1].ID)
            const page = openPage()
            const clearAll = findChild(page.header, "historyClearAll")
            verify(clearAll.enabled)
            mouseClick(clearAll)
            tryCompare(page.clearDialog, "opened", true)
            mouseClick(findChild(page.clearDialog.footer, "confirmNo"))
            tryCompare(page.clearDialog, "visible", false)
            compare(ReadingLog.count, 2)

            mouseClick(clearAll)
            tryCompare(page.clearDialog, "opened", true)
            mouseClick(findChild(page.clearDialog.footer, "confirmYes"))
            tryCompare(ReadingLog, "count", 0)
            tryCompare(page.pageState.model, "count", 0)
            verify(findChild(page.bodyItem, "historyEmpty").visible)
            compare(findChild(page.bodyItem, "historyEmpty").text,
                    "এখনো কিছু পড়া হয় নি। যে কনটেন্ট খুলবেন, তা এখানে দেখাবে, সবশেষেরটি সবার আগে।")
            verify(!clearAll.enabled)
        }

        // An item the content no longer has is not shown and leaves the log.
        function test_goneItemIsDropped() {
            const items = fixturePosts()
            ReadingLog.opened(items[0].ID)
            ReadingLog.opened(987654321)
            ReadingLog.opened(items[1].ID)
            const page = openPage()
            compare(shownIds(page), [items[1].ID, items[0].ID])
            tryCompare(ReadingLog, "count", 2)
            compare(ReadingLog.markOf(987654321), ReadingLog.Unread)
        }

        // A click and Enter open the item (the reader goes back to the place reached).
        function test_rowOpens() {
            const items = fixturePosts()
            ReadingLog.opened(items[0].ID)
            const page = openPage()
            const open = findChild(rowOf(page, items[0].ID), "historyRowOpen")
            mouseClick(open)
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], "/single")
            compare(navigateSpy.signalArguments[0][1].post.ID, items[0].ID)
            verify(!navigateSpy.signalArguments[0][1].fromStart)
            open.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(navigateSpy, "count", 2)
            compare(navigateSpy.signalArguments[1][1].post.ID, items[0].ID)
        }
    }
}
