pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The reader on items of the test fixture: its parts and neighbour keys, the body blocks, the
// writer box, the add-to-folder sheet and the update notice.
Item {
    id: root
    width: 600
    height: 900

    MyHomePageState {
        id: archiveState
    }
    Component {
        id: pageComponent
        PageSingle {
            width: 600
            height: 900
        }
    }
    Component {
        id: contentComponent
        PostContent {
            width: 500
        }
    }
    Component {
        id: authorBoxComponent
        AuthorBox {
            width: 400
        }
    }
    Component {
        id: sheetComponent
        BookmarkSheet {}
    }
    Component {
        id: updateModalComponent
        UpdateModal {}
    }
    SignalSpy {
        id: navigateSpy
        target: XRoute
        signalName: "navigate"
    }

    TestCase {
        name: "Reader"
        when: windowShown

        // The first archive page of a post type, as Posts.
        function fixturePosts(postType) {
            tryCompare(ThemeProvider, "isLoaded", true)
            archiveState._load(1, postType, true)
            tryVerify(() => !archiveState.loading && archiveState.archive.postType === postType, 10000)
            return archiveState.archive.posts
        }

        function openPage(properties) {
            const page = createTemporaryObject(pageComponent, root, properties)
            verify(page)
            tryCompare(page.pageState, "hasPost", properties.post !== undefined)
            return page
        }

        // Every test opens its items afresh: none goes back to a place an earlier test left.
        function init() {
            ReadingLog.clear()
        }
        function cleanup() {
            navigateSpy.clear()
        }

        // The second newest item has both neighbours (serials follow the dates): both cards
        // show their titles, and Left and Right open them.
        function test_page_neighbourCardsAndKeys() {
            const post = fixturePosts("post")[1]
            const page = openPage({ post: post })
            tryVerify(() => page.pageState.hasPrev && page.pageState.hasNext, 5000)
            const state = page.pageState
            const prevCard = findChild(page, "singlePrev")
            const nextCard = findChild(page, "singleNext")
            verify(prevCard.visible && nextCard.visible)
            compare(findChild(prevCard, "neighbourTitle").text, state.prevPost.postTitle)
            compare(findChild(nextCard, "neighbourTitle").text, state.nextPost.postTitle)
            compare(findChild(page, "singleTitle").text, page.post.postTitle)
            compare(findChild(page, "singleSerialText").text, state.serialLine)
            verify(state.serialLine !== "")

            page.forceActiveFocus()
            keyClick(Qt.Key_Right)
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], "/single")
            compare(navigateSpy.signalArguments[0][1].post.ID, state.nextPost.ID)
            keyClick(Qt.Key_Left)
            tryCompare(navigateSpy, "count", 2)
            compare(navigateSpy.signalArguments[1][1].post.ID, state.prevPost.ID)
        }

        // Hovering the serial line tells what its number is.
        function test_page_serialToolTip() {
            const page = openPage({ post: fixturePosts("post")[1] })
            const serial = findChild(page, "singleSerialText")
            const tip = findChild(page, "singleSerialTip")
            verify(!tip.visible)
            mouseMove(serial, serial.width / 2, serial.height / 2)
            tryCompare(tip, "visible", true)
            compare(tip.text, "আর্কাইভে এই কনটেন্টের ক্রমিক নম্বর")
            mouseMove(page, 1, page.height - 1)
            tryCompare(tip, "visible", false)
        }

        // The route's {} for an item that was not found.
        function test_page_notFound() {
            const page = openPage({})
            const text = findChild(page, "singleNotFound")
            verify(text && text.visible)
            verify(!findChild(page, "singleShare").visible)
            verify(!findChild(page, "singleCopy").visible)
        }

        // An item named by the command line or a jump that is not stored: the page names it and
        // leads to the home screen.
        function test_page_notFoundNamesTheItem() {
            const page = openPage({ missing: "99999" })
            tryVerify(() => findChild(page, "singleNotFound") !== null)
            const text = findChild(page, "singleNotFound")
            verify(text.text.indexOf("99999") >= 0, text.text)
            compare(page.title, "Not found")
            const home = findChild(page, "singleNotFoundHome")
            verify(home.visible)
            mouseClick(home)
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], "/")
        }

        // A fixture item with a body of 80 paragraphs of differing lengths, open in the reader
        // with its rows made.
        function openLongItem(again) {
            let body = ""
            for (let i = 0; i < 80; ++i)
                body += "<p>" + i + " " + "অনুচ্ছেদের কথা ".repeat(5 + (i * 7) % 40) + "</p>"
            const post = again !== undefined ? again : TestSupport.changedPost(fixturePosts("post")[1], { postContent: body })
            const page = openPage({ post: post })
            tryVerify(() => page.pageState.bodyReady, 5000)
            const flick = findChild(page, "singleFlick")
            tryVerify(() => flick.count >= 10, 5000, "rows: " + flick.count)
            verify(flick.contentHeight > flick.height * 3)
            // The reader has gone to its place and records from here on.
            tryVerify(() => ReadingLog.markOf(post.ID) !== ReadingLog.Unread)
            page.forceActiveFocus()
            return page
        }

        // How much of the body has been read, at each position and width: the block at the
        // view's bottom counts only as far as it is on screen, a resize never makes it jump, and
        // only the end of the body on screen reads as all of it.
        function test_progress_data() {
            const longBody = (n, from) => {
                let body = ""
                for (let i = 0; i < n; ++i)
                    body += "<p>" + i + " " + "অনুচ্ছেদের কথা ".repeat(from + (i * 7) % 40) + "</p>"
                return body
            }
            const shortBody = "<p>এক</p><p>দুই</p><p>" + "অনুচ্ছেদের কথা ".repeat(400) + "</p>"
            return [
                { tag: "three blocks, the last below the window, 1000 wide", body: shortBody, width: 1000, height: 800,
                  most: 0.99 },
                { tag: "three blocks, 500 wide", body: shortBody, width: 500, height: 800, least: 0, most: 0.99 },
                { tag: "three blocks, the view's bottom inside the last", body: shortBody, width: 1000, height: 800,
                  topBlock: 1, least: 0.67, most: 0.99 },
                { tag: "long body at its top, 600 wide", body: longBody(80, 5), width: 600, height: 900, most: 0.1 },
                { tag: "long body at its top, 1300 wide", body: longBody(80, 5), width: 1300, height: 900, most: 0.1 },
                { tag: "eight pages at 1300 wide, then 500 and 900", body: longBody(150, 5), width: 1300, height: 900,
                  pages: 8, resize: [500, 900], least: 0.05, most: 0.5 },
                { tag: "a body that fits the window", body: "<p>এক</p><p>দুই</p>", width: 1000, height: 1600,
                  finished: true },
                { tag: "long body at its end", body: longBody(80, 5), width: 600, height: 900, end: true, finished: true }
            ]
        }

        function test_progress(data) {
            const post = TestSupport.changedPost(fixturePosts("post")[1], { postContent: data.body })
            const page = openPage({ post: post, width: data.width, height: data.height })
            tryVerify(() => page.pageState.bodyReady, 5000)
            const flick = findChild(page, "singleFlick")
            tryVerify(() => flick.recordedId === post.ID, 5000)
            waitForItemPolished(flick)
            page.forceActiveFocus()
            if (data.topBlock !== undefined) {
                flick.positionViewAtIndex(data.topBlock, ListView.Beginning)
                waitForItemPolished(flick)
            }
            for (let i = 0; i < (data.pages || 0); ++i) {
                keyClick(Qt.Key_PageDown)
                wait(20)
            }
            if (data.end) {
                keyClick(Qt.Key_End)
                tryVerify(() => flick.atYEnd, 2000, "at the end")
            }
            waitForItemPolished(flick)
            wait(50)
            const before = ReadingLog.recordOf(post.ID).progress
            for (const width of (data.resize || [])) {
                page.width = width
                waitForItemPolished(flick)
                wait(100)
                const now = ReadingLog.recordOf(post.ID).progress
                verify(now <= before + 0.01, "at " + width + " wide: " + now + " after " + before)
            }
            const record = ReadingLog.recordOf(post.ID)
            if (data.finished) {
                compare(record.progress, 1)
                compare(ReadingLog.markOf(post.ID), ReadingLog.Finished)
            } else {
                verify(record.progress >= (data.least || 0) && record.progress <= data.most,
                       "progress " + record.progress)
                compare(ReadingLog.markOf(post.ID), ReadingLog.Started)
            }
        }

        function test_page_keysScroll_data() {
            return [
                { tag: "Page Down", key: Qt.Key_PageDown, from: "top", by: "page" },
                { tag: "Space", key: Qt.Key_Space, from: "top", by: "page" },
                { tag: "Down", key: Qt.Key_Down, from: "top", by: "line" },
                { tag: "Page Up", key: Qt.Key_PageUp, from: "middle", by: "-page" },
                { tag: "Shift+Space", key: Qt.Key_Space, modifiers: Qt.ShiftModifier, from: "middle", by: "-page" },
                { tag: "Up", key: Qt.Key_Up, from: "middle", by: "-line" },
                { tag: "End", key: Qt.Key_End, from: "top", by: "end" },
                { tag: "Home", key: Qt.Key_Home, from: "middle", by: "start" }
            ]
        }

        function test_page_keysScroll(data) {
            const page = openLongItem()
            const flick = findChild(page, "singleFlick")
            if (data.from === "middle")
                flick.contentY = flick.originY + flick.height * 2
            const before = flick.contentY
            keyClick(data.key, data.modifiers === undefined ? Qt.NoModifier : data.modifiers)
            if (data.by === "end")
                tryVerify(() => flick.atYEnd, 2000, "at the end")
            else if (data.by === "start")
                tryVerify(() => flick.atYBeginning, 2000, "at the top")
            else {
                const step = { page: flick.height * 0.9, "-page": -flick.height * 0.9, line: 60, "-line": -60 }[data.by]
                tryVerify(() => Math.abs(flick.contentY - (before + step)) < 1, 2000,
                          "moved from " + before + " to " + flick.contentY)
            }
        }

        // Once the body rests at its end, nothing moves: the next second draws no frame.
        function test_page_idleAtTheEnd() {
            const page = openLongItem()
            const flick = findChild(page, "singleFlick")
            keyClick(Qt.Key_End)
            tryVerify(() => flick.atYEnd, 2000, "at the end")
            wait(1500) // the scroll bar fades out
            let frames = 0
            const count = () => { ++frames }
            root.Window.window.frameSwapped.connect(count)
            wait(1000)
            root.Window.window.frameSwapped.disconnect(count)
            compare(frames, 0)
        }

        // Left and Right wait while the bookmark sheet is up; Ctrl+D opens it.
        function test_page_ctrlDOpensTheBookmarkSheet() {
            const page = openPage({ post: fixturePosts("post")[1] })
            page.forceActiveFocus()
            keyClick(Qt.Key_D, Qt.ControlModifier)
            tryCompare(page.bookmarkSheet, "opened", true)
            page.bookmarkSheet.close()
            tryCompare(page.bookmarkSheet, "visible", false)
        }

        // A new width, height or text size lays the item out anew, and the block that was at the
        // top of the view is at the top again.
        function test_page_keepsItsPlace_data() {
            return [
                { tag: "narrower", width: 320 },
                { tag: "wider", width: 1100 },
                { tag: "lower", height: 450 },
                { tag: "larger text", fontStep: 6 },
                { tag: "smaller text", fontStep: -4 }
            ]
        }

        function test_page_keepsItsPlace(data) {
            const page = openLongItem()
            const flick = findChild(page, "singleFlick")
            const fontSize = ThemeProvider.fontSize
            flick.positionViewAtIndex(Math.floor(flick.count / 2), ListView.Beginning)
            flick.contentY += 10
            waitForItemPolished(flick)
            const index = flick.topIndex()
            verify(index > 0)
            try {
                if (data.width !== undefined)
                    page.width = data.width
                if (data.height !== undefined)
                    page.height = data.height
                if (data.fontStep !== undefined) {
                    ThemeProvider.changeFontSize(fontSize + data.fontStep)
                    tryCompare(ThemeProvider, "fontSize", fontSize + data.fontStep)
                }
                waitForItemPolished(flick)
                wait(50)
                compare(flick.topIndex(), index)
                const row = flick.itemAtIndex(index)
                verify(flick.contentY - row.y < row.height / 2 + 1, "near the block's start")
            } finally {
                if (ThemeProvider.fontSize !== fontSize) {
                    ThemeProvider.changeFontSize(fontSize)
                    tryCompare(ThemeProvider, "fontSize", fontSize)
                }
            }
        }

        // Opened again, an item goes back to the block at the top of the view when it was left,
        // at any width or text size, and says so with a way back to the top.
        function test_place_restored_data() {
            return [
                { tag: "as left" },
                { tag: "narrower", width: 320 },
                { tag: "larger text", fontStep: 6 }
            ]
        }

        function test_place_restored(data) {
            let page = openLongItem()
            let flick = findChild(page, "singleFlick")
            const index = Math.floor(flick.count / 2)
            flick.positionViewAtIndex(index, ListView.Beginning)
            flick.contentY += 5
            waitForItemPolished(flick)
            compare(flick.topIndex(), index)
            const id = page.pageState.item.ID
            const post = page.post
            compare(ReadingLog.markOf(id), ReadingLog.Started)
            page.destroy()
            tryVerify(() => ReadingLog.recordOf(id).block === index)
            const fontSize = ThemeProvider.fontSize
            try {
                if (data.fontStep !== undefined) {
                    ThemeProvider.changeFontSize(fontSize + data.fontStep)
                    tryCompare(ThemeProvider, "fontSize", fontSize + data.fontStep)
                }
                page = openLongItem(post)
                if (data.width !== undefined)
                    page.width = data.width
                flick = findChild(page, "singleFlick")
                waitForItemPolished(flick)
                wait(50)
                compare(flick.topIndex(), index)
                tryCompare(page.placeNotice, "visible", true)
                const text = findChild(page.placeNotice, "placeNoticeText")
                verify(text.text.startsWith("যেখানে থেমেছিলেন সেখান থেকে, "), text.text)
                mouseClick(findChild(page.placeNotice, "placeNoticeTop"))
                tryVerify(() => flick.atYBeginning, 2000, "at the top")
                compare(page.placeNotice.visible, false)
            } finally {
                if (ThemeProvider.fontSize !== fontSize) {
                    ThemeProvider.changeFontSize(fontSize)
                    tryCompare(ThemeProvider, "fontSize", fontSize)
                }
            }
        }

        // From search, or once read to the end, an item opens at its top without the notice.
        function test_place_notRestored_data() {
            return [
                { tag: "from search", fromStart: true },
                { tag: "read to the end", finish: true }
            ]
        }

        function test_place_notRestored(data) {
            let page = openLongItem()
            let flick = findChild(page, "singleFlick")
            const id = page.pageState.item.ID
            if (data.finish) {
                keyClick(Qt.Key_End)
                tryVerify(() => flick.atYEnd, 2000, "at the end")
                tryCompare(ReadingLog, "lastUnfinishedId", 0)
                compare(ReadingLog.markOf(id), ReadingLog.Finished)
            } else {
                flick.positionViewAtIndex(20, ListView.Beginning)
                waitForItemPolished(flick)
            }
            const post = page.post
            page.destroy()
            wait(0)
            page = openPage({ post: post, fromStart: data.fromStart === true })
            tryVerify(() => page.pageState.bodyReady, 5000)
            flick = findChild(page, "singleFlick")
            tryVerify(() => flick.count > 10)
            wait(50)
            verify(flick.atYBeginning)
            compare(page.placeNotice.visible, false)
        }

        function test_page_ownImageFollowsLoadImage() {
            const posts = fixturePosts("post")
            let post = null
            for (let i = 0; i < posts.length && !post; ++i)
                if (posts[i].thumbnailUrl !== "")
                    post = posts[i]
            verify(post, "the fixture has an item with an image")
            const page = openPage({ post: post })
            const image = findChild(page, "singleImage")
            verify(image.visible)
            TestSupport.setBool("load_image", false)
            ThemeProvider.changeLoadImage()
            tryCompare(ThemeProvider, "isLoadImage", false)
            verify(!image.visible)
            TestSupport.setBool("load_image", true)
            ThemeProvider.changeLoadImage()
            tryCompare(ThemeProvider, "isLoadImage", true)
        }

        // Every kind of block (in the order of HtmlBlock::Kind: Rich, Quote, Image, Sep, Ar).
        function test_postContent_blocks() {
            const content = createTemporaryObject(contentComponent, root, { blocks: [
                TestSupport.htmlBlock(0, "<p>one <b>two</b></p>"),
                TestSupport.htmlBlock(1, "<p>quoted</p>"),
                TestSupport.htmlBlock(2, "file:///nonexistent/picture.png"),
                TestSupport.htmlBlock(3, ""),
                TestSupport.htmlBlock(4, "<b>arabic</b>")
            ] })
            const rich = findChild(content, "contentRich")
            compare(rich.getText(0, rich.length), "one two")
            compare(rich.textFormat, TextEdit.RichText)
            compare(rich.font.family, ThemeProvider.userContentFont)
            verify(findChild(content, "contentQuote").height > 0)
            compare(findChild(content, "quoteRule").width, 1)
            tryCompare(findChild(content, "contentImageStatus"), "text", "image not loaded...")
            compare(findChild(content, "contentImage").height, 250)
            compare(findChild(content, "contentSep").text, "* * *")
            const ar = findChild(content, "contentAr")
            compare(ar.getText(0, ar.length), "<b>arabic</b>") // the markup of an "ar" element shows as text
        }

        // An "ar" element with markup, inside a block quote, from the body as the reader splits
        // it: its text only, centred, right of the quote's bar, which runs on unbroken through
        // the quote's three blocks.
        function test_postContent_arInAQuote() {
            const content = createTemporaryObject(contentComponent, root, { blocks: TestSupport.htmlBlocks(
                "<blockquote><p>আগে</p><ar><b>حَسْبُنَا</b> &amp; <i>اللَّهُ</i></ar><p>পরে</p></blockquote>") })
            const ar = findChild(content, "contentAr")
            compare(ar.getText(0, ar.length), "حَسْبُنَا & اللَّهُ")
            compare(ar.horizontalAlignment, Text.AlignHCenter)
            const rules = []
            for (let i = 0; i < content.children.length; ++i) {
                const block = content.children[i].item
                if (block && block.objectName === "contentQuote")
                    rules.push(findChild(block, "quoteRule"))
            }
            compare(rules.length, 3)
            for (let i = 1; i < rules.length; ++i)
                compare(rules[i].mapToItem(content, 0, 0).y, rules[i - 1].mapToItem(content, 0, rules[i - 1].height).y)
            const inBar = ar.mapToItem(rules[1], 0, 0)
            verify(inBar.x > 0)
            verify(inBar.y >= 0 && inBar.y + ar.height <= rules[1].height)
        }

        function test_authorBox_originalLink_data() {
            return [
                { tag: "empty", link: "", shown: false },
                { tag: "two characters", link: "ab", shown: false },
                { tag: "three characters", link: "abc", shown: true }
            ]
        }

        function test_authorBox_originalLink(data) {
            const post = TestSupport.post({ author: { displayName: "Writer", userNicename: "writer" },
                                            originalContentLink: data.link })
            const box = createTemporaryObject(authorBoxComponent, root, { post: post })
            compare(findChild(box, "authorBoxOriginal").visible, data.shown)
        }

        function test_authorBox_unknownWriter() {
            const post = TestSupport.post({ author: { displayName: "", userNicename: "not-found" },
                                            originalContentLink: "" })
            const box = createTemporaryObject(authorBoxComponent, root, { post: post })
            verify(findChild(box, "authorBoxUnknown").visible)
            verify(!findChild(box, "authorBoxName").visible)
        }

        function openSheet(post: post): BookmarkSheet {
            const sheet = createTemporaryObject(sheetComponent, root, { post: post })
            sheet.open()
            return sheet
        }

        // Clicks land where the sheet is drawn only once it has slid in and laid out.
        function settle(sheet) {
            tryCompare(sheet, "opened", true)
            waitForItemPolished(sheet.contentItem.parent)
        }

        function folderTile(sheet, index) {
            const folder = BookmarkProvider.addBookmarkData.folders[index]
            return findChild(sheet.contentItem, "folderTile_" + folder.name)
        }

        // Run first (tests run by name): the fixture's bookmark database starts without folders.
        function test_sheet_1_noFoldersOffersTheDemo() {
            tryCompare(BookmarkProvider, "isLoading", false)
            if (BookmarkProvider.folders.length > 0)
                skip("folders exist already")
            const post = fixturePosts("post")[0]
            const sheet = openSheet(post)
            tryCompare(sheet, "mode", BookmarkSheetState.Mode.empty)
            settle(sheet)
            const demo = findChild(sheet.contentItem, "demoFolderInsertAskUI")
            compare(findChild(demo, "demoNoFolder").title, "কোন ফোল্ডার এড করা হয় নি!")
            mouseClick(findChild(demo, "demoInsert"))
            verify(demo.loadingDialog.visible)
            tryCompare(sheet, "mode", BookmarkSheetState.Mode.folders)
            tryCompare(demo.loadingDialog, "visible", false)
            compare(BookmarkProvider.addBookmarkData.folders.length, 3)
            for (let i = 0; i < 3; ++i)
                compare(folderTile(sheet, i).ticked, BookmarkProvider.addBookmarkData.contains[i])
            verify(sheet.opened)
        }

        function ensureFolders() {
            tryCompare(BookmarkProvider, "isLoading", false)
            if (BookmarkProvider.folders.length === 0) {
                BookmarkProvider.insertDemo(-1)
                tryVerify(() => BookmarkProvider.folders.length > 0, 5000)
            }
        }

        // Data left from another item never shows: the first build waits for this item's.
        function test_sheet_2_firstBuildLoadsAfresh() {
            ensureFolders()
            const posts = fixturePosts("post")
            BookmarkProvider.requestAddBookmarkData(posts[1].ID)
            tryVerify(() => BookmarkProvider.hasAddBookmarkData)
            const sheet = createTemporaryObject(sheetComponent, root, { post: posts[2] })
            const modes = []
            sheet.modeChanged.connect(() => modes.push(sheet.mode))
            sheet.open()
            tryCompare(sheet, "mode", BookmarkSheetState.Mode.folders)
            compare(modes[0], BookmarkSheetState.Mode.loading)
            compare(findChild(sheet.contentItem, "addBookmarkTitle").text, posts[2].postTitle)
        }

        // A tap flips that folder's tick and leaves the sheet open; a second tap flips it back.
        function test_sheet_3_tapFlipsTheTick() {
            ensureFolders()
            const post = fixturePosts("post")[3]
            const sheet = openSheet(post)
            tryCompare(sheet, "mode", BookmarkSheetState.Mode.folders)
            settle(sheet)
            const before = folderTile(sheet, 0).ticked
            for (const expected of [!before, before]) {
                mouseClick(folderTile(sheet, 0))
                settle(sheet)
                tryVerify(() => folderTile(sheet, 0) && folderTile(sheet, 0).ticked === expected, 5000)
                verify(sheet.opened)
            }
        }

        function test_updateModal_title() {
            const modal = createTemporaryObject(updateModalComponent, root)
            modal.showUpdateModal(22, "Faster search")
            tryCompare(modal, "opened", true)
            compare(modal.header.text, "New version (22) available!")
            compare(findChild(modal.contentItem, "updateModalInfo").text, "Faster search")
        }
    }
}
