pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The home screen on the test fixture: the first page by the shuffle preference, the
// pagination bar and its page-jump dialog, the list's starting offset and the desktop keys.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: homeComponent
        MyHomePage {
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
        name: "Home"
        when: windowShown

        function setShufflePageFirst(on: bool) {
            tryCompare(ThemeProvider, "isLoaded", true)
            TestSupport.setBool("is_shuffle_first", on)
            ThemeProvider.changeIsShufflePage()
            tryCompare(ThemeProvider, "isShufflePageFirst", on)
        }

        // A home screen whose first page has arrived.
        function openHome(shuffle) {
            setShufflePageFirst(shuffle)
            const page = createTemporaryObject(homeComponent, root)
            verify(page)
            tryVerify(() => !page.pageState.loading && page.bodyItem !== null, 10000)
            return page
        }

        function selectedEntries(archiveList) {
            const bar = findChild(archiveList, "paginationBar")
            const chosen = []
            for (let i = 0; i < bar.children.length; ++i) {
                const button = bar.children[i]
                if (button.selected)
                    chosen.push(button.thePage)
            }
            return chosen
        }

        // Scrolls the list so that an item of it is on screen, once the opening scroll is over.
        function reveal(list, item) {
            tryCompare(list, "contentY", 50)
            const y = item.mapToItem(list.contentItem, 0, 0).y
            list.contentY = Math.max(0, Math.min(list.contentHeight - list.height, y - list.height / 2))
            return item
        }

        function cleanup() {
            navigateSpy.clear()
        }

        function test_firstPage_data() {
            const postName = Site.postTypeName("post")
            return [
                { tag: "shuffled", shuffle: true, page: 0, title: postName },
                { tag: "numbered", shuffle: false, page: 1, title: "পৃষ্ঠা " + Util.tNum(1) + ", " + postName },
            ]
        }

        function test_firstPage(data) {
            const page = openHome(data.shuffle)
            compare(page.title, data.title)
            compare(page.pageState.archive.postType, "post")
            compare(page.pageState.archive.currentPage, data.page)
            compare(selectedEntries(page.bodyItem), [data.page])
            const titles = findChild(page.bodyItem, "archiveGrid").children
            let cards = 0
            for (let i = 0; i < titles.length; ++i)
                if (titles[i].objectName === "cardArchive")
                    ++cards
            compare(cards, page.pageState.archive.posts.length)
            verify(cards > 0)
        }

        function test_pageJumpDialog() {
            const page = openHome(false)
            const maxPage = page.pageState.archive.maxPage
            verify(maxPage >= 7, "the fixture's post archive needs seven pages")

            const gap = findChild(page.bodyItem, "paginationButton_gap")
            verify(gap)
            mouseClick(reveal(page.bodyItem, gap))
            const dialog = gap.jumpDialog
            tryCompare(dialog, "opened", true)
            const pages = dialog.contentItem
            for (let n = 1; n <= maxPage; ++n)
                verify(findChild(pages, "jumpPage_" + n), "page " + n + " is offered")
            verify(!findChild(pages, "jumpPage_" + (maxPage + 1)))
            verify(findChild(pages, "jumpPage_1").selected, "the current page is drawn selected")

            let closed = false
            dialog.closed.connect(() => closed = true)
            mouseClick(findChild(pages, "jumpPage_7"))
            tryVerify(() => !page.pageState.loading && page.pageState.archive.currentPage === 7, 10000)
            compare(page.title, "পৃষ্ঠা " + Util.tNum(7) + ", " + Site.postTypeName("post"))
            tryVerify(() => page.bodyItem !== null)
            compare(selectedEntries(page.bodyItem), [7])
            tryVerify(() => closed, 5000, "the dialog has closed")
        }

        function test_pageNumberLoadsPage() {
            const page = openHome(false)
            mouseClick(reveal(page.bodyItem, findChild(page.bodyItem, "paginationButton_2")))
            tryVerify(() => !page.pageState.loading && page.pageState.archive.currentPage === 2, 10000)
            compare(page.pageState.archive.postType, "post")
        }

        function test_gridColumns_data() {
            return [
                { tag: "1200 wide", width: 1200, columns: 3, columnWidth: 1000 },
                { tag: "500 wide", width: 500, columns: 1, columnWidth: 500 },
            ]
        }

        function test_gridColumns(data) {
            const window = root.Window.window
            const oldWidth = window.width
            window.width = data.width
            root.width = data.width
            try {
                const page = openHome(false)
                const grid = findChild(page.bodyItem, "archiveGrid")
                compare(grid.columns, data.columns)
                compare(grid.width + 40, data.columnWidth)
                tryVerify(() => {
                    const xs = new Set()
                    for (let i = 0; i < grid.children.length; ++i)
                        if (grid.children[i].objectName === "cardArchive")
                            xs.add(grid.children[i].x)
                    return xs.size === data.columns
                })
            } finally {
                window.width = oldWidth
                root.width = oldWidth
            }
        }

        function test_listStartsAtFifty() {
            const page = openHome(false)
            tryCompare(page.bodyItem, "contentY", 50)
        }

        function test_keys() {
            const page = openHome(false)
            const list = page.bodyItem
            tryCompare(list, "contentY", 50)
            keyClick(Qt.Key_End)
            tryCompare(list, "contentY", list.contentHeight - list.height)
            keyClick(Qt.Key_Home)
            tryCompare(list, "contentY", 0)
            keyClick(Qt.Key_PageDown)
            tryVerify(() => list.contentY > 0)
            const afterPage = list.contentY
            keyClick(Qt.Key_Space)
            tryVerify(() => list.contentY > afterPage)
            keyClick(Qt.Key_Space, Qt.ShiftModifier)
            tryCompare(list, "contentY", afterPage)
        }

        function test_drawerSwitchesArchive() {
            const page = openHome(false)
            // The menu opens the drawer even before the home screen has made it on its own.
            mouseClick(findChild(page.header, "appBarMenu"))
            tryVerify(() => page.appDrawer !== null && page.appDrawer.opened)
            mouseClick(findChild(page.appDrawer.contentItem, "drawerEntry_poster"))
            tryCompare(page.appDrawer, "opened", false)
            tryVerify(() => !page.pageState.loading && page.pageState.archive.postType === "poster", 10000)
            compare(page.appDrawer.postType, "poster")
        }
    }
}
