pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The marks screen on the test fixture, its marks brought in by the screen's own import: the
// grouping and what a row says, the filter, removing, editing a note in place, changing the
// colour, opening an item, taking the marks along and back, and the count cards and rows show.
Item {
    id: root
    width: 700
    height: 900

    MyHomePageState {
        id: posts
    }
    PageMarksState {
        id: helperState
    }
    Component {
        id: pageComponent
        PageMarks {
            width: root.width
            height: root.height
        }
    }
    // A low reader: even a short item's blocks reach below its view.
    Component {
        id: readerComponent
        PageSingle {
            width: root.width
            height: 300
        }
    }
    Component {
        id: countComponent
        MarkCountIcon {}
    }
    SignalSpy {
        id: exportSpy
        signalName: "exported"
    }
    SignalSpy {
        id: navigateSpy
        target: XRoute
        signalName: "navigate"
    }

    TestCase {
        name: "Marks"
        when: windowShown

        function fixturePosts() {
            tryCompare(ThemeProvider, "isLoaded", true)
            posts._load(1, "post", true)
            tryVerify(() => !posts.loading && posts.archive.postType === "post", 10000)
            return posts.archive.posts
        }

        // An export of `marks` ({post, quote, note, colour, created, lost}) as the app writes it.
        function exportOf(marks) {
            return JSON.stringify({ format: "velmora-marks", version: 1, marks: marks.map((m, i) => ({
                post_id: m.post.ID, post_title: m.post.postTitle, colour: m.colour || "yellow",
                note: m.note || "", created: m.created, changed: m.created, block: i, start: 10 * i,
                end: 10 * i + m.quote.length, quote: m.quote, before: "", after: "", lost: m.lost || false
            })) })
        }

        // Two items: the second (newest) with a green mark with a note and a lost one.
        function addMarks(items) {
            const message = helperState.importText(exportOf([
                { post: items[0], quote: "প্রথম লেখার অংশ", created: 1000 },
                { post: items[1], quote: "দ্বিতীয় লেখার অংশ", colour: "green", note: "মনে রাখার মতো", created: 2000 },
                { post: items[1], quote: "হারানো অংশ", lost: true, created: 3000 },
            ]))
            compare(message, "৩টি হাইলাইট ও নোট যোগ হলো।")
            compare(MarkStore.count, 3)
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            tryCompare(page.pageState.model, "loading", false, 10000)
            tryVerify(() => page.bodyItem !== null)
            return page
        }

        function rows(page) {
            const list = findChild(page.bodyItem, "marksList")
            list.forceLayout()
            const shown = []
            for (let i = 0; i < list.count; ++i)
                shown.push(list.itemAtIndex(i))
            return shown
        }

        function rowQuoted(page, quote) {
            return rows(page).find((row) => row.quote === quote) || null
        }

        function init() {
            tryCompare(MarkStore, "loaded", true, 10000)
            MarkStore.clear()
            navigateSpy.clear()
        }

        // Newest item first, each item's head once with its count, the newest mark first; the
        // swatch names its colour, the note shows, a lost mark says so.
        function test_groupsAndDetails() {
            const items = fixturePosts()
            addMarks(items)
            const page = openPage()
            compare(page.title, "হাইলাইট ও নোট")
            const shown = rows(page)
            compare(shown.map((row) => row.quote), ["হারানো অংশ", "দ্বিতীয় লেখার অংশ", "প্রথম লেখার অংশ"])
            compare(shown.map((row) => row.header.visible), [true, false, true])
            compare(findChild(shown[0].header, "markItemCount").text, "২টি হাইলাইট")
            compare(findChild(shown[2].header, "markItemCount").text, "১টি হাইলাইট")
            compare(findChild(shown[1], "markSwatch").Accessible.name, "সবুজ")
            compare(findChild(shown[2], "markSwatch").Accessible.name, "হলুদ")
            compare(findChild(shown[1], "markRowNote").text, "মনে রাখার মতো")
            verify(!findChild(shown[2], "markRowNote").visible)
            verify(findChild(shown[0], "markRowDetail").text.endsWith(" · লেখায় আর নেই"))
            verify(/[A-Z][a-z]+ \d{1,2}, \d{4}, \d\d:\d\d$/.test(findChild(shown[1], "markRowDetail").text))
            verify(!findChild(page.bodyItem, "marksEmpty").visible)
        }

        // The filter narrows to quotes and notes that match; no match says so.
        function test_filter() {
            addMarks(fixturePosts())
            const page = openPage()
            const filter = findChild(page.bodyItem, "marksFilter")
            filter.field.forceActiveFocus()
            filter.text = "মনে রাখার"
            tryCompare(page.pageState.model, "count", 1)
            compare(rows(page)[0].quote, "দ্বিতীয় লেখার অংশ")
            filter.text = "কোথাও নেই"
            tryCompare(page.pageState.model, "count", 0)
            const empty = findChild(page.bodyItem, "marksEmpty")
            verify(empty.visible)
            compare(empty.text, "খোঁজার সাথে মেলে এমন কোনো হাইলাইট বা নোট নেই।")
        }

        function test_remove_data() {
            return [{ tag: "Delete key", how: "key" }, { tag: "menu", how: "menu" }, { tag: "button", how: "button" }]
        }
        function test_remove(data) {
            addMarks(fixturePosts())
            const page = openPage()
            const row = rowQuoted(page, "দ্বিতীয় লেখার অংশ")
            if (data.how === "button") {
                mouseClick(findChild(row, "markRowRemove"))
            } else {
                findChild(row, "markRowOpen").forceActiveFocus()
                keyClick(data.how === "key" ? Qt.Key_Delete : Qt.Key_Menu)
                if (data.how === "menu") {
                    tryCompare(row.menuArea.made, "opened", true)
                    mouseClick(findChild(row.menuArea.made.contentItem, "markMenuRemove"))
                }
            }
            tryCompare(MarkStore, "count", 2)
            tryCompare(page.pageState.model, "count", 2)
            verify(rowQuoted(page, "দ্বিতীয় লেখার অংশ") === null)
            compare(navigateSpy.count, 0, "removing opens nothing")
        }

        // The menu's "edit note" opens a field in the row; what is typed is stored at once, the
        // row stays where it is and keeps its field; Escape ends it, and the item then comes first.
        function test_editNoteInPlace() {
            addMarks(fixturePosts())
            const page = openPage()
            const row = rowQuoted(page, "প্রথম লেখার অংশ")
            findChild(row, "markRowOpen").forceActiveFocus()
            keyClick(Qt.Key_Menu)
            tryCompare(row.menuArea.made, "opened", true)
            mouseClick(findChild(row.menuArea.made.contentItem, "markMenuEditNote"))
            tryCompare(row, "editing", true)
            const editor = findChild(row, "markNoteEditor")
            tryVerify(() => editor.activeFocus)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            tryCompare(MarkStore.mark(row.markId), "note", "ab")
            compare(findChild(row, "markNoteEditor"), editor, "the same field, not made again")
            verify(editor.activeFocus)
            compare(rows(page)[2], row, "the row stays in its place while typed in")
            keyClick(Qt.Key_Escape)
            tryCompare(page.pageState.model, "keepOrder", false)
            tryCompare(rows(page)[0], "quote", "প্রথম লেখার অংশ")
            compare(rows(page)[0].note, "ab")
        }

        function test_colourFromMenu() {
            addMarks(fixturePosts())
            const page = openPage()
            const row = rowQuoted(page, "প্রথম লেখার অংশ")
            mouseClick(findChild(row, "markRowOpen"), 40, 20, Qt.RightButton)
            tryCompare(row.menuArea.made, "opened", true)
            mouseClick(findChild(row.menuArea.made.contentItem, "markMenuColour" + MarkColour.Pink))
            tryCompare(MarkStore.mark(row.markId), "colour", MarkColour.Pink)
            tryCompare(findChild(rowQuoted(page, "প্রথম লেখার অংশ"), "markSwatch").Accessible, "name", "গোলাপি")
        }

        // A click and Enter on a row, and a click on an item's head, open the item.
        function test_opens() {
            const items = fixturePosts()
            addMarks(items)
            const page = openPage()
            const open = findChild(rowQuoted(page, "প্রথম লেখার অংশ"), "markRowOpen")
            mouseClick(open)
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], "/single")
            compare(navigateSpy.signalArguments[0][1].post.ID, items[0].ID)
            compare(navigateSpy.signalArguments[0][1].returnBlock, 0)
            compare(navigateSpy.signalArguments[0][1].flashMark, rowQuoted(page, "প্রথম লেখার অংশ").markId)
            open.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(navigateSpy, "count", 2)
            mouseClick(rowQuoted(page, "হারানো অংশ").header)
            tryCompare(navigateSpy, "count", 3)
            compare(navigateSpy.signalArguments[2][1].post.ID, items[1].ID)
        }

        // A row opens the reader with the mark's block in view, far down the item, and the
        // mark flashing; the reader's history keeps the place, not the flash.
        function test_opensAtTheMark() {
            ReadingLog.clear()
            const post = fixturePosts()[1]
            let reader = createTemporaryObject(readerComponent, root, { post: post, fromStart: true })
            let flick = findChild(reader, "singleFlick")
            tryVerify(() => reader.pageState.bodyReady && flick.count > 0 && flick.bodyText.ready, 10000)
            let block = flick.count - 1
            while (block > 0 && flick.bodyText.blockText(block).length < 8)
                --block
            verify(block >= 2, "blocks: " + flick.count)
            flick.bodyText.select(flick.bodyText.position(block, 1), flick.bodyText.position(block, 7))
            const id = flick.itemMarks.highlightSelection(MarkColour.Green, "")
            verify(id !== 0)
            compare(MarkStore.mark(id).block, block)
            reader.destroy()
            ReadingLog.clear()

            const page = openPage()
            mouseClick(findChild(rowQuoted(page, MarkStore.mark(id).quote), "markRowOpen"))
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], "/single")
            reader = createTemporaryObject(readerComponent, root, navigateSpy.signalArguments[0][1])
            flick = findChild(reader, "singleFlick")
            tryVerify(() => flick.recordedId !== 0, 10000)
            const row = flick.itemAtIndex(block)
            verify(row !== null)
            verify(!flick.atYBeginning, "moved down to the mark")
            verify(row.y < flick.contentY + flick.height && row.y + row.height > flick.contentY, "the block in view")
            let wash = null
            tryVerify(() => (wash = findChild(row, "highlightMark")) !== null && wash.rects.length > 0)
            tryVerify(() => wash.flashCount === 1, 5000, "flashes: " + wash.flashCount + ", " + flick.itemMarks.flashMark)
            compare(reader.historyEntry().returnBlock, flick.anchorIndex)
            verify(reader.historyEntry().flashMark === undefined)
        }

        function test_emptyState() {
            const page = openPage()
            const empty = findChild(page.bodyItem, "marksEmpty")
            verify(empty.visible)
            verify(empty.text.startsWith("এখনো কোনো হাইলাইট বা নোট নেই।"))
            verify(!findChild(page.header, "marksExport").enabled)
        }

        // JSON to a file and back after a clear gives the same marks; Markdown copied names
        // each item and quote; one item's export has that item's marks only; the import of the
        // same marks again adds none.
        function test_exportAndImport() {
            const items = fixturePosts()
            addMarks(items)
            const page = openPage()
            const state = page.pageState
            const spy = exportSpy
            spy.target = state
            spy.clear()
            const path = TestSupport.homePath() + "/marks-export.json"
            state.save(PageMarksState.Json, TestSupport.fileUrl(path))
            tryCompare(spy, "count", 1)
            compare(JSON.parse(TestSupport.readFile(path)).marks.length, 3)
            compare(state.importFromFile(TestSupport.fileUrl(path)),
                    "নতুন কোনো হাইলাইট বা নোট নেই: সবগুলো আগে থেকেই আছে।")
            MarkStore.clear()
            tryCompare(state.model, "count", 0)
            compare(state.importFromFile(TestSupport.fileUrl(path)), "৩টি হাইলাইট ও নোট যোগ হলো।")
            tryCompare(state.model, "count", 3)
            verify(rowQuoted(page, "হারানো অংশ").lost)

            state.copy(PageMarksState.Markdown)
            tryCompare(spy, "count", 2)
            const markdown = spy.signalArguments[1][0]
            verify(markdown.indexOf("## " + items[0].postTitle) >= 0, markdown)
            verify(markdown.indexOf("> দ্বিতীয় লেখার অংশ") >= 0, markdown)
            const refused = state.importFromClipboard()
            verify(refused.endsWith("এটি হাইলাইট ও নোটের রপ্তানি করা ফাইল নয়।"), refused)
            compare(MarkStore.count, 3, "a refused text changes nothing")

            state.copy(PageMarksState.Json, items[0].ID)
            tryCompare(spy, "count", 3)
            compare(JSON.parse(spy.signalArguments[2][0]).marks.map((m) => m.quote), ["প্রথম লেখার অংশ"])
            compare(state.fileName(PageMarksState.Markdown, 0), "highlights.md")
            compare(state.fileName(PageMarksState.Json, items[0].ID), "highlights-" + items[0].ID + ".json")
        }

        // The app bar's menus hold the four exports and the two imports.
        function test_appBarMenus() {
            addMarks(fixturePosts())
            const page = openPage()
            mouseClick(findChild(page.header, "marksExport"))
            tryCompare(page.transfer.exportMenu, "opened", true)
            compare(page.transfer.exportMenu.count, 4)
            mouseClick(findChild(page.transfer.exportMenu.contentItem, "marksExportJsonFile"))
            tryCompare(page.transfer.saveDialog, "opened", true)
            compare(page.transfer.saveDialog.fileName, "highlights.json")
            page.transfer.saveDialog.close()
            tryCompare(page.transfer.saveDialog, "visible", false)
            mouseClick(findChild(page.header, "marksImport"))
            tryCompare(page.transfer.importMenu, "opened", true)
            compare(page.transfer.importMenu.count, 2)
        }

        // The count follows the store, reads in Bengali digits and words, and none takes no room.
        function test_count() {
            const items = fixturePosts()
            const icon = createTemporaryObject(countComponent, root, { postId: items[1].ID })
            verify(!icon.visible)
            compare(icon.implicitWidth, 0)
            addMarks(items)
            tryCompare(icon, "count", 2)
            verify(icon.visible)
            verify(icon.implicitWidth > 0)
            compare(icon.Accessible.name, "২টি হাইলাইট")
            compare(findChild(icon, "markCountNumber").text, "২")
            MarkStore.clear()
            tryCompare(icon, "count", 0)
            compare(icon.implicitWidth, 0)
        }
    }
}
