pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The lists screen on the test fixture: the first list, the post-type chips, the filter, the
// lazily made rows and a row's tap.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: listsComponent
        PageLists {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: rowComponent
        ListsRow {
            width: 260
            idText: "১"
            postId: 1
        }
    }

    SignalSpy {
        id: navigateSpy
        target: XRoute
        signalName: "navigate"
    }

    TestCase {
        name: "Lists"
        when: windowShown

        function openLists() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const page = createTemporaryObject(listsComponent, root)
            verify(page)
            // The first list is asked for as the screen is made; the indicator shows till it is there.
            // (A quick machine may have the answer before this line.)
            if (page.pageState.loading && page.bodyItem)
                verify(findChild(page.bodyItem, "listsLoading").visible)
            tryVerify(() => page.bodyItem !== null)
            return page
        }

        function settled(page) {
            tryVerify(() => !page.pageState.loading, 10000)
            const view = page.bodyItem
            view.forceLayout()
            return view
        }

        function rowsMade(view) {
            let n = 0
            for (let i = 0; i < view.contentItem.children.length; ++i)
                if (view.contentItem.children[i].title !== undefined)
                    ++n
            return n
        }

        function cleanup() {
            navigateSpy.clear()
        }

        function test_firstList() {
            const page = openLists()
            compare(page.title, "তালিকাসমুহ")
            const view = settled(page)
            verify(!findChild(view, "listsLoading").visible)
            compare(findChild(view, "listsFilter").placeholder, "Filter")
            verify(findChild(view, "listsChip_post").onShow)
            const count = view.count
            verify(count > 100, "the fixture has more than a hundred posts")
            // Only the rows on screen are made.
            verify(rowsMade(view) > 3 && rowsMade(view) < 40, "rows made: " + rowsMade(view))
            const first = findChild(view, "listsRowTitle")
            verify(first.text.startsWith(Util.tNum(count) + ". "), first.text)
            verify(first.width > 100 && first.truncated === false, "the title is drawn whole")
            verify(findChild(view, "listsRowAuthor").width > 100)
        }

        // A title too long for its two lines ends in "…" after a whole conjunct, never after a
        // hasanta or a joiner, and is not cut again by the Text item; so does the writer's line.
        function test_longTitleIsShortenedBetweenConjuncts() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const words = "উজ্জ্বল কর্মক্ষেত্রে বাক্যের রক্তিম স্বপ্ন ".repeat(6)
            for (let width = 150; width <= 330; width += 9) {
                const row = createTemporaryObject(rowComponent, root, { width: width, title: words, authorName: words })
                for (const name of ["listsRowTitle", "listsRowAuthor"]) {
                    const text = findChild(row, name)
                    verify(text.text.endsWith("…"), name + " " + text.text)
                    verify(!/[\u09CD\u200C\u200D]…$/.test(text.text), name + " " + text.text)
                    verify(words.startsWith(text.text.slice(0, -1).trim()), text.text)
                    verify(!text.truncated, name + " at " + width + " is drawn whole: " + text.text)
                }
            }
        }

        function test_chipChangesType() {
            const page = openLists()
            const view = settled(page)
            const poem = findChild(view, "listsChip_poem")
            verify(!poem.onShow)
            mouseClick(poem)
            // The chip moves only with the new list (a quick machine may have it already).
            if (page.pageState.loading)
                verify(findChild(view, "listsChip_post").onShow)
            settled(page)
            tryCompare(poem, "onShow", true)
            verify(!findChild(view, "listsChip_post").onShow)
            compare(page.pageState.postType, "poem")
            view.positionViewAtEnd()
            tryVerify(() => {
                for (let i = 0; i < view.contentItem.children.length; ++i) {
                    const row = view.contentItem.children[i]
                    if (row.title !== undefined && row.title.startsWith(Util.tNum(1) + ". "))
                        return true
                }
                return false
            }, 5000, "the oldest poem is numbered 1")
        }

        function test_filterWithoutMatches() {
            const page = openLists()
            const view = settled(page)
            page.pageState.loadWhileTyping = false
            const filter = findChild(view, "listsFilter")
            filter.field.forceActiveFocus()
            filter.text = "no such words"
            keyClick(Qt.Key_Return)
            tryVerify(() => !page.pageState.loading && view.count === 0, 10000)
            verify(findChild(view, "listsChip_poem").visible)
            compare(rowsMade(view), 0)
            const said = findChild(view, "listsFilterCount")
            verify(said.visible)
            compare(said.text, "কিছু পাওয়া যায় নি। কম অক্ষর বা অন্য বানানে চেষ্টা করুন।")
        }

        // Letters typed after the results of the first ones show reach the field: the list
        // arriving keeps the keyboard focus where it was.
        function test_filterKeepsLettersTypedAfterAPause() {
            const page = openLists()
            const view = settled(page)
            const filter = findChild(view, "listsFilter")
            const said = findChild(view, "listsFilterCount")
            filter.field.forceActiveFocus()
            TestSupport.typeText(view, "ন")
            tryVerify(() => said.visible && view.filter === "ন", 10000, "the results of ন show")
            wait(300)
            verify(filter.field.activeFocus, "the field keeps the focus once the results show")
            TestSupport.typeText(view, "দী")
            compare(filter.text, "নদী")
            tryVerify(() => said.visible && view.filter === "নদী", 10000, "the results of নদী show")
            verify(filter.field.activeFocus)
        }

        function test_rowOpensItem() {
            const page = openLists()
            const view = settled(page)
            const row = findChild(view, "listsRow")
            mouseClick(findChild(row, "listsRowTitle"))
            tryCompare(navigateSpy, "count", 1, 5000)
            compare(navigateSpy.signalArguments[0][0], "/single")
            compare(navigateSpy.signalArguments[0][1].post.ID, row.postId)
        }

        // A row's mark comes and goes with the log, and a screen reader hears it with the
        // title; an unread row makes no mark at all.
        function test_rowReadMark() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const id = 424242
            ReadingLog.remove(id)
            const row = createTemporaryObject(rowComponent, root, { title: "শিরোনাম", authorName: "লেখক", postId: id })
            compare(findChild(row, "readMarkIcon"), null)
            compare(row.Accessible.description, "")

            ReadingLog.opened(id)
            tryVerify(() => findChild(row, "readMarkIcon") !== null)
            const glyph = findChild(row, "readMarkGlyph")
            verify(!glyph.finished)
            compare(row.Accessible.description, "০% পড়া হয়েছে")
            verify(findChild(row, "listsRowTitle").width < row.width - findChild(row, "listsRowId").width - glyph.width,
                   "the title leaves room for the mark")

            ReadingLog.noteFinished(id)
            tryCompare(glyph, "finished", true)
            compare(row.Accessible.description, "পড়া হয়েছে")
            ReadingLog.remove(id)
            tryVerify(() => findChild(row, "readMarkIcon") === null)
        }

        function test_keysScroll() {
            const page = openLists()
            const view = settled(page)
            compare(view.contentY, view.originY - view.topMargin)
            const top = view.contentY
            keyClick(Qt.Key_PageDown)
            tryVerify(() => view.contentY > top + view.height / 2)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_PageUp)
            tryCompare(view, "contentY", top)
        }
    }
}
