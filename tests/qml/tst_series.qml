pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora

// The series screen on the test fixture's series "shohoj" (13 episodes).
Item {
    id: root
    width: 500
    height: 800

    PageSearchState {
        id: finder
    }

    Component {
        id: seriesComponent
        PageSingleSeries {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "Series"
        when: windowShown

        // The series item with this slug, from the pages of a search for it.
        function seriesItem(slug) {
            for (let page = 1; ; ++page) {
                finder._search(slug, page)
                tryVerify(() => !finder.loading && finder.searchData.archive.currentPage === page, 10000)
                const archive = finder.searchData.archive
                for (let i = 0; i < archive.posts.length; ++i)
                    if (archive.posts[i].postType === "series" && archive.posts[i].postName === slug)
                        return archive.posts[i]
                if (page >= archive.maxPage)
                    fail("no series " + slug)
            }
        }

        function test_episodesOldestFirst() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const item = seriesItem("shohoj")
            const page = createTemporaryObject(seriesComponent, root, { post: item })
            compare(page.title, "সিরিজ: " + item.postTitle)
            tryVerify(() => page.pageState.hasArchive && page.bodyItem !== null, 10000)
            compare(findChild(page.bodyItem, "seriesHeading").text, "সিরিজ: " + item.postTitle)
            verify(findChild(page.header, "btnSearch"))
            verify(findChild(page.header, "btnSettings"))

            const posts = page.pageState.archive.posts
            compare(posts.length, 13)
            for (let i = 1; i < posts.length; ++i)
                verify(posts[i - 1].postDate < posts[i].postDate, "oldest first")
            const grid = findChild(page.bodyItem, "archiveGrid")
            let cards = 0
            for (let i = 0; i < grid.children.length; ++i)
                if (grid.children[i].objectName === "cardArchive")
                    ++cards
            compare(cards, 13)
            verify(!findChild(page.bodyItem, "paginationBar").visible)
        }

        function test_episodesReadRowByRow_data() {
            return [
                { tag: "one column", width: 500, columns: 1 },
                { tag: "two columns", width: 700, columns: 2 },
                { tag: "three columns", width: 1000, columns: 3 },
            ]
        }

        // The cards, oldest first, read row by row: each one right of the one before it in its
        // row, or at the start of the next row, below the whole row before.
        function test_episodesReadRowByRow(data) {
            tryCompare(ThemeProvider, "isLoaded", true)
            const window = root.Window.window
            const oldWidth = window.width
            window.width = data.width
            root.width = data.width
            try {
                const page = createTemporaryObject(seriesComponent, root, { post: seriesItem("shohoj") })
                tryVerify(() => page.pageState.hasArchive && page.bodyItem !== null, 10000)
                const grid = findChild(page.bodyItem, "archiveGrid")
                compare(grid.columns, data.columns)
                const cards = []
                for (let i = 0; i < grid.children.length; ++i)
                    if (grid.children[i].objectName === "cardArchive")
                        cards.push(grid.children[i])
                compare(cards.length, 13)
                waitForRendering(grid)
                for (let i = 0; i < cards.length; ++i)
                    compare(cards[i].post.ID, page.pageState.archive.posts[i].ID)
                let rowBottom = 0
                for (let i = 1; i < cards.length; ++i) {
                    const before = cards[i - 1]
                    const card = cards[i]
                    rowBottom = Math.max(rowBottom, before.y + before.height)
                    if (i % data.columns === 0) {
                        compare(card.x, 0, "card " + i + " starts a row")
                        verify(card.y >= rowBottom, "card " + i + " is below the row before")
                    } else {
                        compare(card.y, before.y, "card " + i + " is in the row of the one before")
                        verify(card.x > before.x, "card " + i + " is right of the one before")
                    }
                }
            } finally {
                window.width = oldWidth
                root.width = oldWidth
            }
        }
    }
}
