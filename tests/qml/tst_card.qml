pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// Archive cards on items of the test fixture: when the image shows, the cut title, and where
// a tap leads.
Item {
    id: root
    width: 500
    height: 900

    MyHomePageState {
        id: posts
    }
    Component {
        id: cardComponent
        CardArchive {
            width: 400
        }
    }
    SignalSpy {
        id: toastSpy
        target: Toast
        signalName: "requested"
    }
    SignalSpy {
        id: navigateSpy
        target: XRoute
        signalName: "navigate"
    }
    TextInput {
        id: clipboardReader
        visible: false
    }

    TestCase {
        name: "CardArchive"
        when: windowShown

        // The first page of an archive of the fixture, as a list of Posts.
        function fixturePosts(postType) {
            tryCompare(ThemeProvider, "isLoaded", true)
            posts._load(1, postType, true)
            tryVerify(() => !posts.loading && posts.archive.postType === postType, 10000)
            return posts.archive.posts
        }

        function withThumbnail(list) {
            for (let i = 0; i < list.length; ++i)
                if (list[i].thumbnailUrl !== "")
                    return list[i]
            return null
        }

        // A real item with some fields replaced.
        function record(post: post, changes: var): post {
            return TestSupport.changedPost(post, changes)
        }

        function setLoadImage(on: bool) {
            TestSupport.setBool("load_image", on)
            ThemeProvider.changeLoadImage()
            tryCompare(ThemeProvider, "isLoadImage", on)
        }

        function cleanup() {
            setLoadImage(true)
            navigateSpy.clear()
        }

        function test_image_data() {
            return [
                { tag: "thumbnail shown", thumbnail: true, archivePage: ArchivePage.Kind.post, loadImage: true, shown: true },
                { tag: "empty thumbnail", thumbnail: false, archivePage: ArchivePage.Kind.post, loadImage: true, shown: false },
                { tag: "episode archive", thumbnail: true, archivePage: ArchivePage.Kind.episode, loadImage: true, shown: false },
                { tag: "images off", thumbnail: true, archivePage: ArchivePage.Kind.post, loadImage: false, shown: false },
            ]
        }

        function test_image(data) {
            const post = withThumbnail(fixturePosts("post"))
            verify(post, "the fixture has a post with a thumbnail")
            setLoadImage(data.loadImage)
            const item = data.thumbnail ? post : record(post, { thumbnailUrl: "" })
            const card = createTemporaryObject(cardComponent, root, { post: item, archivePage: data.archivePage })
            compare(findChild(card, "cardImage").visible, data.shown)
            compare(findChild(card, "cardImageGap").visible, !data.shown)
            compare(findChild(card, "uiAuthor").marginTop, data.shown ? 5 : 15)
        }

        function test_imageFollowsSettingWithoutReload() {
            const post = withThumbnail(fixturePosts("post"))
            const card = createTemporaryObject(cardComponent, root, { post: post, archivePage: ArchivePage.Kind.post })
            setLoadImage(false)
            verify(!findChild(card, "cardImage").visible)
            setLoadImage(true)
            verify(findChild(card, "cardImage").visible)
        }

        function test_longTitleIsCut() {
            const title = "abcdefghij".repeat(5) + "k"
            compare(title.length, 51)
            const item = record(fixturePosts("post")[0], { postTitle: title })
            const card = createTemporaryObject(cardComponent, root, { post: item })
            const shown = findChild(card, "cardTitle").text
            compare(shown, title.slice(0, 50) + "...")
            compare(shown.length, 53)
        }

        // An excerpt that starts with an Arabic quotation is shown with a left-to-right base and
        // the quotation isolated, so that it reads like any Bengali paragraph; the item keeps it.
        function test_arabicLedExcerptReadsLeftToRight() {
            const item = record(fixturePosts("post")[0], { postContent: "<ar><b>قُلْ هُوَ</b></ar>\n<p>"
                                                               + "বাংলা কথা ".repeat(30) + "</p>" })
            verify(item.excerpt.startsWith("قُلْ هُوَ বাংলা"))
            const card = createTemporaryObject(cardComponent, root, { post: item })
            const excerpt = findChild(card, "uiExcerpt")
            compare(excerpt.text, "\u200E\u2067قُلْ هُوَ\u2069" + item.excerpt.slice("قُلْ هُوَ".length))
            verify(excerpt.text.endsWith("..."))
        }

        // The card's lines are placed by a Column when the window next polishes; a click
        // before that lands on whatever lies at the lines' unplaced position.
        function waitForPlaced(card: Item) {
            waitForItemPolished(findChild(card, "uiAuthor").parent)
        }

        function test_authorTap_data() {
            return [
                { tag: "post archive", archivePage: ArchivePage.Kind.post, opens: true },
                { tag: "the writer's own archive", archivePage: ArchivePage.Kind.author, opens: false },
            ]
        }

        function test_authorTap(data) {
            const post = fixturePosts("post")[0]
            const card = createTemporaryObject(cardComponent, root, { post: post, archivePage: data.archivePage })
            waitForPlaced(card)
            mouseClick(findChild(card, "authorName"))
            // A writer line that does not react leaves the tap to the card around it.
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], data.opens ? "/single-author" : "/single")
        }

        function test_idLineCopiesShortUrl() {
            const post = fixturePosts("post")[0]
            const card = createTemporaryObject(cardComponent, root, { post: post })
            waitForPlaced(card)
            toastSpy.clear()
            mouseClick(findChild(card, "uiPostId"))
            tryCompare(toastSpy, "count", 1)
            compare(toastSpy.signalArguments[0][0], "Copied short url!")
            compare(navigateSpy.count, 0, "the card itself did not react")
        }

        function test_tapOpens_data() {
            return [
                { tag: "post", postType: "post", route: "/single" },
                { tag: "series", postType: "series", route: "/single-series" },
            ]
        }

        function test_tapOpens(data) {
            const post = fixturePosts(data.postType)[0]
            const card = createTemporaryObject(cardComponent, root, { post: post })
            waitForPlaced(card)
            mouseClick(findChild(card, "cardTitle"))
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], data.route)
            compare(navigateSpy.signalArguments[0][1].post.ID, post.ID)
        }
    
        function menuEntry(menu, name: string) {
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).objectName === name)
                    return menu.itemAt(i)
            return null
        }

        // The right button opens the menu where the pointer is; the Menu key and Shift+F10 open
        // it on the focused card with "Open" current, so Enter opens the item.
        function test_menuOpens_data() {
            return [
                { tag: "right button", key: 0, modifiers: Qt.NoModifier },
                { tag: "Menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier },
                { tag: "Shift+F10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier },
            ]
        }

        function test_menuOpens(data) {
            const post = fixturePosts("post")[0]
            const card = createTemporaryObject(cardComponent, root, { post: post })
            waitForPlaced(card)
            const title = findChild(card, "cardTitle")
            if (data.key === 0) {
                mouseClick(title, 100, 10, Qt.RightButton)
            } else {
                findChild(card, "cardInk").button.forceActiveFocus()
                keyClick(data.key, data.modifiers)
            }
            const menu = card.menuArea.made
            verify(menu)
            tryCompare(menu, "opened", true)
            compare(navigateSpy.count, 0, "the card itself did not react")
            const at = menu.contentItem.mapToItem(title, 0, 0)
            if (data.key === 0) {
                verify(Math.abs(at.x - 100) < 20 && Math.abs(at.y - 10) < 20, "at the pointer: " + at)
                keyClick(Qt.Key_Escape)
            } else {
                verify(at.x >= 0 && at.x < card.width / 2 && at.y >= 0 && at.y < card.height / 2, "on the card: " + at)
                compare(menu.currentIndex, 0)
                keyClick(Qt.Key_Return)
                tryCompare(navigateSpy, "count", 1)
                compare(navigateSpy.signalArguments[0][1].post.ID, post.ID)
            }
            tryCompare(menu, "visible", false)
        }

        // Other keys and the left button leave the menu closed.
        function test_menuOnlyForItsKeys() {
            const card = createTemporaryObject(cardComponent, root, { post: fixturePosts("post")[0] })
            waitForPlaced(card)
            findChild(card, "cardInk").button.forceActiveFocus()
            keyClick(Qt.Key_F10)
            keyClick(Qt.Key_M)
            compare(card.menuArea.made, null)
            mouseClick(findChild(card, "cardTitle"))
            tryCompare(navigateSpy, "count", 1)
            compare(card.menuArea.made, null)
        }

        function test_menuEntries_data() {
            return [
                { tag: "open", entry: "cardMenuOpen" },
                { tag: "add to a folder", entry: "cardMenuBookmark" },
                { tag: "copy link", entry: "cardMenuCopyLink" },
            ]
        }

        function test_menuEntries(data) {
            const post = fixturePosts("post")[1]
            const card = createTemporaryObject(cardComponent, root, { post: post })
            waitForPlaced(card)
            mouseClick(findChild(card, "cardTitle"), 30, 10, Qt.RightButton)
            const menu = card.menuArea.made
            tryCompare(menu, "opened", true)
            toastSpy.clear()
            mouseClick(menuEntry(menu, data.entry))
            tryCompare(menu, "visible", false)
            if (data.entry === "cardMenuOpen") {
                tryCompare(navigateSpy, "count", 1)
                compare(navigateSpy.signalArguments[0][0], "/single")
                compare(navigateSpy.signalArguments[0][1].post.ID, post.ID)
            } else if (data.entry === "cardMenuBookmark") {
                tryVerify(() => card.bookmarkSheet !== null && card.bookmarkSheet.opened)
                compare(card.bookmarkSheet.post.ID, post.ID)
                compare(navigateSpy.count, 0)
                card.bookmarkSheet.close()
                tryCompare(card.bookmarkSheet, "visible", false)
            } else {
                tryCompare(toastSpy, "count", 1)
                compare(toastSpy.signalArguments[0][0], "Copied short url!")
                clipboardReader.text = ""
                clipboardReader.paste()
                compare(clipboardReader.text, post.shortUrl)
                verify(/^https?:\/\/.+\/id\/\d+$/.test(clipboardReader.text), clipboardReader.text)
                compare(navigateSpy.count, 0)
            }
        }

        // The read mark follows the log while the card shows: nothing and no room for an
        // unread item, a clock face with how far once started, a tick once read to the end.
        // Each shape has its label as its name (and tool tip).
        function test_readMarkFollowsTheLog() {
            const post = fixturePosts("post")[0]
            ReadingLog.remove(post.ID)
            const card = createTemporaryObject(cardComponent, root, { post: post })
            waitForPlaced(card)
            const mark = findChild(card, "readMarkIcon")
            const glyph = findChild(mark, "readMarkGlyph")
            const percent = findChild(mark, "readMarkPercent")
            verify(!mark.visible)
            compare(mark.implicitWidth, 0)

            ReadingLog.opened(post.ID)
            ReadingLog.notePlace(post.ID, 2, 0.5, 0.4)
            tryCompare(mark, "visible", true)
            verify(!glyph.finished)
            compare(glyph.percent, 40)
            verify(percent.visible)
            compare(percent.text, "৪০%")
            compare(mark.Accessible.name, "৪০% পড়া হয়েছে")
            compare(mark.label, "৪০% পড়া হয়েছে")
            tryVerify(() => mark.implicitWidth > glyph.width + percent.width)

            ReadingLog.noteFinished(post.ID)
            tryCompare(glyph, "finished", true)
            verify(!percent.visible)
            compare(mark.Accessible.name, "পড়া হয়েছে")

            ReadingLog.remove(post.ID)
            tryCompare(mark, "visible", false)
        }
}
}
