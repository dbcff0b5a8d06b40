pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora

// The writers' list and a writer's archive on the test fixture.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: listComponent
        PageAuthorList {
            width: root.width
            height: root.height
        }
    }
    Component {
        id: writerComponent
        PageSingleAuthor {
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
        name: "Authors"
        when: windowShown

        function openList() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const page = createTemporaryObject(listComponent, root)
            verify(page)
            tryVerify(() => page.bodyItem !== null && !page.pageState.loading, 10000)
            page.bodyItem.forceLayout()
            return page
        }

        function cleanup() {
            navigateSpy.clear()
        }

        function test_writersWithCounts() {
            const page = openList()
            compare(page.title, "লেখকগণ")
            const view = page.bodyItem
            verify(view.count > 0)
            compare(findChild(view, "authorsFilter").placeholder, "Filter")
            const card = findChild(view, "authorCard")
            verify(card)
            compare(findChild(card, "authorCardName").text, card.displayName)
            verify(/^[০-৯]+$/.test(findChild(card, "authorCardCount").text))
        }

        function test_filterWithoutMatchesKeepsTheInput() {
            const page = openList()
            const view = page.bodyItem
            const all = view.count
            page.pageState.loadWhileTyping = true
            const filter = findChild(view, "authorsFilter")
            filter.field.forceActiveFocus()
            keyClick("z")
            keyClick("q")
            tryVerify(() => !page.pageState.loading && view.count === 0, 5000)
            verify(filter.visible)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            tryVerify(() => !page.pageState.loading && view.count === all, 5000)
        }

        function test_cardOpensWriterArchive() {
            const page = openList()
            const card = findChild(page.bodyItem, "authorCard")
            mouseClick(card)
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], "/single-author")
            const author = navigateSpy.signalArguments[0][1].author
            compare(author.displayName, card.displayName)

            const writer = createTemporaryObject(writerComponent, root, { author: author })
            tryVerify(() => writer.pageState.archive.hasAuthor, 10000)
            compare(writer.title, "লেখক - " + author.displayName)
            const grid = findChild(writer.bodyItem, "archiveGrid")
            let cards = 0
            for (let i = 0; i < grid.children.length; ++i)
                if (grid.children[i].objectName === "cardArchive")
                    ++cards
            compare(cards, writer.pageState.archive.posts.length)
            verify(cards > 0)
            verify(!findChild(writer.bodyItem, "paginationButton_0"), "a writer's archive has no shuffled page")
        }
    }
}
