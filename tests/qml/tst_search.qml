pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora

// The search screen on the test fixture, where "bhalobasha" is in the title, visible text or
// slug of 12 items: the input has the focus, Enter searches, the result line and the pages,
// the keys that move through results.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: searchComponent
        PageSearch {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "Search"
        when: windowShown

        function openSearch() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const page = createTemporaryObject(searchComponent, root)
            verify(page)
            tryVerify(() => page.bodyItem !== null)
            return page
        }

        function cards(page) {
            const grid = findChild(page.bodyItem, "searchGrid")
            let n = 0
            for (let i = 0; i < grid.children.length; ++i)
                if (grid.children[i].objectName === "cardArchive")
                    ++n
            return n
        }

        function pageButtons(page) {
            const bar = findChild(page.bodyItem, "searchPagination")
            const pages = []
            for (let i = 0; i < bar.children.length; ++i)
                if (bar.children[i].thePage !== undefined)
                    pages.push(bar.children[i].thePage)
            return pages
        }

        // Scrolls the results so that an item of them is on screen.
        function reveal(flick, item) {
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, y - flick.height / 2))
            return item
        }

        function typeAndEnter(text: string) {
            for (const c of text)
                keyClick(c)
            keyClick(Qt.Key_Return)
        }

        function test_beforeAnySearch() {
            const page = openSearch()
            compare(page.title, "Search")
            const input = findChild(page.bodyItem, "searchInput")
            compare(input.placeholder, "Enter a search term")
            tryVerify(() => input.field.activeFocus, 2000, "the field has the focus")
            compare(findChild(page.bodyItem, "searchResultTitle").text, "")
            compare(cards(page), 0)
            compare(pageButtons(page), [])
            compare(findChild(page.header, "btnSettings").toolTip, "সেটিংস")
        }

        function test_twelveResultsOverTwoPages() {
            const page = openSearch()
            const input = findChild(page.bodyItem, "searchInput")
            tryVerify(() => input.field.activeFocus)
            // Searching while typing is off: Enter alone searches, once.
            page.pageState.searchWhileTyping = false
            typeAndEnter("bhalobasha")
            tryVerify(() => !page.pageState.loading && cards(page) === 9, 10000)
            compare(findChild(page.bodyItem, "searchResultTitle").text,
                    "'bhalobasha' - সর্বমোট ১২টি কনটেন্ট পাওয়া গিয়েছে")
            compare(pageButtons(page), [1, 2])
            compare(page.title, "Search")
            verify(!findChild(page.bodyItem, "searchNothingFound").visible)
            // Each card knows where its item matched (here: the slugs, so no text is marked).
            compare(page.pageState.searchData.hits.length, 9)

            mouseClick(reveal(page.bodyItem, findChild(page.bodyItem, "paginationButton_2")))
            tryVerify(() => !page.pageState.loading && cards(page) === 3, 10000)
            compare(page.title, "পৃষ্ঠা " + Util.tNum(2) + " - Search")
            tryCompare(page.bodyItem, "contentY", 0)
        }

        function test_nothingFound() {
            const page = openSearch()
            page.pageState.submitted("<b>no such words</b>")
            tryVerify(() => !page.pageState.loading && page.pageState.searchData.searchTxt !== "", 10000)
            verify(findChild(page.bodyItem, "searchNothingFound").visible)
            compare(findChild(page.bodyItem, "searchResultTitle").textFormat, Text.PlainText)
            compare(cards(page), 0)
        }

        function test_emptySubmitClears() {
            const page = openSearch()
            page.pageState.submitted("bhalobasha")
            tryVerify(() => !page.pageState.loading && cards(page) === 9, 10000)
            page.pageState.submitted("")
            compare(page.title, "Search")
            compare(findChild(page.bodyItem, "searchResultTitle").text, "")
            compare(cards(page), 0)
            compare(pageButtons(page), [])
        }

        // With results on screen: in the focused field Space, Shift+Space, Home and End edit
        // the text and leave the results where they are; with the focus away from it they
        // scroll the results.
        function test_spaceHomeEnd_data() {
            return [
                { tag: "Space in the field", key: Qt.Key_Space, inField: true, text: "bha lobasha", cursor: 4 },
                { tag: "Shift+Space in the field", key: Qt.Key_Space, modifiers: Qt.ShiftModifier, inField: true,
                  text: "bha lobasha", cursor: 4 },
                { tag: "Home in the field", key: Qt.Key_Home, inField: true, text: "bhalobasha", cursor: 0 },
                { tag: "End in the field", key: Qt.Key_End, inField: true, text: "bhalobasha", cursor: 10 },
                { tag: "Space on the results", key: Qt.Key_Space, inField: false, moves: 1 },
                { tag: "Shift+Space on the results", key: Qt.Key_Space, modifiers: Qt.ShiftModifier, inField: false,
                  moves: -1 },
                { tag: "End on the results", key: Qt.Key_End, inField: false, moves: 1 },
                { tag: "Home on the results", key: Qt.Key_Home, inField: false, moves: -1 }
            ]
        }

        function test_spaceHomeEnd(data) {
            const page = openSearch()
            page.pageState.searchWhileTyping = false
            const field = findChild(page.bodyItem, "searchInput").field
            tryVerify(() => field.activeFocus)
            page.pageState.submitted("bhalobasha")
            tryVerify(() => !page.pageState.loading && cards(page) === 9, 10000)
            const flick = page.bodyItem
            tryVerify(() => flick.contentHeight > flick.height * 2)
            field.text = "bhalobasha"
            field.cursorPosition = 3
            if (!data.inField)
                flick.forceActiveFocus()
            flick.contentY = flick.height / 2
            const before = flick.contentY
            keyClick(data.key, data.modifiers === undefined ? Qt.NoModifier : data.modifiers)
            if (data.inField) {
                compare(field.text, data.text)
                compare(field.cursorPosition, data.cursor)
                wait(50)
                compare(flick.contentY, before)
            } else {
                compare(field.text, "bhalobasha")
                tryVerify(() => (flick.contentY - before) * data.moves > 0, 2000)
            }
        }

        function test_keysMoveThroughResults() {
            const page = openSearch()
            page.pageState.submitted("bhalobasha")
            tryVerify(() => !page.pageState.loading && cards(page) === 9, 10000)
            const flick = page.bodyItem
            tryVerify(() => flick.contentHeight > flick.height * 2)
            compare(flick.contentY, 0)
            keyClick(Qt.Key_Down)
            tryVerify(() => flick.contentY > 0)
            const afterLine = flick.contentY
            keyClick(Qt.Key_PageDown)
            tryVerify(() => flick.contentY > afterLine + flick.height / 2)
            keyClick(Qt.Key_PageUp)
            keyClick(Qt.Key_Up)
            tryCompare(flick, "contentY", 0)
        }
    }
}
