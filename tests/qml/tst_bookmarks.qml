pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// The bookmarks screen on the test home: the demo panel of an empty store, folder cards and
// their items, both select modes, the dialogs, and the export and import sheets. Each test
// leaves the store without folders, as the reader's tests expect.
Item {
    id: root
    width: 600
    height: 900

    MyHomePageState {
        id: archiveState
    }
    PageBookmarksState {
        id: helper
    }
    Component {
        id: pageComponent
        PageBookmarks {
            width: 600
            height: 900
        }
    }
    // The screen in a scope that gives the focus back after a popup, as the window's frame.
    Component {
        id: scopedPageComponent
        ModalScope {
            readonly property PageBookmarks page: scopedPage
            width: 600
            height: 900
            overlay: Overlay.overlay
            Accessible.role: Accessible.Pane
            PageBookmarks {
                id: scopedPage
                anchors.fill: parent
            }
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
    // The reader with its add-to-folder sheet on a stack that follows XRoute, as the window's.
    Component {
        id: readerStackComponent
        StackView {
            id: stack
            readonly property alias sheet: sheet
            width: 600
            height: 900
            initialItem: Item {
                BookmarkSheet {
                    id: sheet
                    post: TestSupport.post({ postTitle: "Sheet" })
                }
            }
            Connections {
                target: XRoute
                function onNavigate(route: string, args: var) { stack.push(XRoute.screenOf(route), args) }
            }
        }
    }

    TestCase {
        name: "Bookmarks"
        when: windowShown

        // Ids of the first items of the fixture's "post" archive.
        function postIds(count) {
            archiveState._load(1, "post", true)
            tryVerify(() => !archiveState.loading && archiveState.archive.postType === "post", 10000)
            const posts = archiveState.archive.posts
            const ids = []
            for (let i = 0; i < count; ++i)
                ids.push(posts[i].ID)
            return ids
        }

        // Stores folders through the import (closed; folders and items in the given order, so
        // the last is newest) and waits for the listing. An export text lists both newest
        // first, so the import is handed them the other way round.
        function addFolders(folders) {
            const before = BookmarkProvider.folders.length
            const newestFirst = folders.slice().reverse().map(
                f => ({ name: f.name, color_hex: f.color_hex, items: f.items.slice().reverse() }))
            let done = false
            helper.ops.importText(JSON.stringify(newestFirst), () => { done = true })
            tryVerify(() => done, 5000)
            tryVerify(() => BookmarkProvider.folders.length === before + folders.length, 5000)
        }

        function folderNamed(name) {
            for (const f of BookmarkProvider.folders)
                if (f.name === name)
                    return f
            return null
        }

        function cell(page, name) {
            return findChild(page, "folderCell_" + name)
        }

        function openPage(properties) {
            tryCompare(ThemeProvider, "isLoaded", true)
            tryCompare(BookmarkProvider, "isLoading", false)
            const page = createTemporaryObject(pageComponent, root, properties || {})
            verify(page)
            tryVerify(() => findChild(page, "bookmarksFlick") !== null)
            return page
        }

        // The grid places its cells at the next polish; a tap waits for it.
        function tap(item) {
            verify(item)
            wait(30)
            mouseClick(item)
        }

        function longPress(item) {
            verify(item)
            wait(30)
            mousePress(item)
            wait(1000)
            mouseRelease(item)
        }

        function cleanup() {
            tryCompare(BookmarkProvider, "isLoading", false)
            if (BookmarkProvider.folders.length > 0) {
                helper.enterSelectMode(PageBookmarksState.Mode.Delete)
                for (const f of BookmarkProvider.folders)
                    helper.tapFolder(f)
                helper.deleteFolders()
                tryCompare(BookmarkProvider.folders, "length", 0, 5000)
            }
            toastSpy.clear()
            navigateSpy.clear()
        }

        // Runs first (by name): an empty store shows the tool row and the demo panel; the demo
        // insert fills the grid, "শেকড়" open with its items, the other two closed.
        function test_1_emptyStoreThenDemo() {
            const page = openPage()
            compare(BookmarkProvider.folders.length, 0)
            verify(findChild(page, "bookmarksTools").visible)
            verify(!findChild(page, "bookmarksGrid").visible)
            const demo = findChild(page, "demoFolderInsertAskUI")
            verify(demo.visible)
            tap(findChild(demo, "demoInsert"))
            tryCompare(BookmarkProvider.folders, "length", 3, 5000)
            verify(!demo.visible)
            verify(findChild(page, "bookmarksGrid").visible)
            const names = ["প্রিয় লেখাসমুহ", "ভালোবাসা বিভ্রাট", "শেকড়"]
            for (let i = 0; i < 3; ++i) {
                compare(BookmarkProvider.folders[i].name, names[i])
                const c = cell(page, names[i])
                verify(c, names[i])
                compare(c.showsItems, names[i] === "শেকড়", names[i])
                compare(findChild(c, "folderItems").visible, names[i] === "শেকড়", names[i])
            }
            tryVerify(() => !findChild(page, "demoLoadingDialog").visible)
        }

        // A closed folder shows nothing below its card; a tap opens it (arrow up) and lists its
        // items newest first, numbered 3, 2, 1 in Bengali digits; an open empty folder says so.
        function test_openClosedEmptyAndNumbering() {
            const ids = postIds(3)
            addFolders([{ name: "Full", color_hex: "#ff4caf50", items: ids },
                        { name: "Empty", color_hex: "#ff3f51b5", items: [] }])
            const page = openPage()
            let full = cell(page, "Full")
            let card = findChild(full, "folderCard")
            compare(findChild(full, "folderItems").visible, false)
            compare(findChild(card, "tileTrailingIcon").icon, "keyboard_arrow_down")
            compare(findChild(card, "tileLeadingIcon").icon, "folder")
            verify(Qt.colorEqual(findChild(card, "tileLeadingIcon").color, "#4caf50"))

            tap(card)
            // Each listing makes the cells anew.
            tryVerify(() => findChild(cell(page, "Full"), "folderItems").visible, 5000)
            full = cell(page, "Full")
            card = findChild(full, "folderCard")
            compare(findChild(card, "tileTrailingIcon").icon, "keyboard_arrow_up")
            const folder = folderNamed("Full")
            compare(folder.items.length, 3)
            const numbers = ["৩", "২", "১"]
            for (let i = 0; i < 3; ++i) {
                const row = findChild(full, "folderItem_" + i)
                compare(findChild(row, "tileLeadingText").text, numbers[i])
                compare(row.title, folder.items[i].postTitle)
                compare(row.subtitle, folder.items[i].authorName)
                compare(row.subtitleTag, "p3")
                verify(Qt.colorEqual(row.subtitleColor, ThemeProvider.col.link))
            }
            compare(folder.items[0].postId, ids[2]) // the last added is the newest
            verify(!findChild(full, "folderEmpty").visible)

            verify(!findChild(cell(page, "Empty"), "folderItems").visible)
            tap(findChild(cell(page, "Empty"), "folderCard"))
            tryVerify(() => findChild(cell(page, "Empty"), "folderItems").visible, 5000)
            const tile = findChild(cell(page, "Empty"), "folderEmpty")
            verify(tile.visible)
            compare(tile.title, "এই ফোল্ডারে এখনো কোন আইটেম এড করা হয় নি!")

            // Closing again stores the flag as well.
            tap(findChild(cell(page, "Full"), "folderCard"))
            tryVerify(() => !findChild(cell(page, "Full"), "folderItems").visible, 5000)
            compare(folderNamed("Full").isExpanded, false)
        }

        // Many folders: opening one keeps them row by row, in the listing's order; in a select
        // mode its buttons stay in the view and the last folder can still be scrolled above
        // them.
        function test_manyFoldersInRowsAndSelectButtonsInView() {
            const ids = postIds(3)
            const folders = []
            for (let i = 0; i < 60; ++i)
                folders.push({ name: "F" + (i < 10 ? "0" : "") + i, color_hex: "#ff00bcd4", items: i === 58 ? ids : [] })
            addFolders(folders)
            const page = openPage({ width: 1000 })
            const flick = findChild(page, "bookmarksFlick")
            // Folder i in column i % columns, each row below the one before.
            const inOrder = () => {
                const columns = findChild(page, "bookmarksGrid").columns
                const cells = BookmarkProvider.folders.map((f) => cell(page, f.name))
                for (let i = 1; i < cells.length; ++i) {
                    const column = i % columns
                    if (cells[i].x !== cells[column].x)
                        return false
                    if (i >= columns && !(cells[i].y > cells[i - columns].y))
                        return false
                    if (column > 0 && cells[i].y !== cells[i - 1].y)
                        return false
                }
                return true
            }
            verify(findChild(page, "bookmarksGrid").columns >= 2)
            tryVerify(inOrder, 5000, "row by row")
            tap(findChild(cell(page, "F58"), "folderCard"))
            tryVerify(() => findChild(cell(page, "F58"), "folderItems").visible, 5000)
            tryVerify(inOrder, 5000, "row by row with a folder open")

            tap(findChild(page, "bookmarksExport"))
            const buttons = findChild(page, "bookmarksSelectButtons")
            const inView = () => {
                const at = buttons.mapToItem(flick, 0, 0)
                return buttons.visible && at.y >= 0 && at.y + buttons.height <= flick.height + 0.5
            }
            tryVerify(inView, 2000, "the select buttons show at the top of the list")
            flick.contentY = flick.contentHeight - flick.height
            tryVerify(inView, 2000, "and at its end")
            const last = cell(page, BookmarkProvider.folders[BookmarkProvider.folders.length - 1].name)
            verify(last.mapToItem(flick, 0, last.height).y <= buttons.mapToItem(flick, 0, 0).y + 0.5,
                   "the last folder is above the buttons")
            keyClick(Qt.Key_Escape)
            compare(page.pageState.selectMode, false)
        }

        // A tap on an item opens it; a long press asks, in the folder's and the item's words,
        // and Yes removes it, the others renumbered.
        function test_itemTapAndRemove() {
            const ids = postIds(2)
            addFolders([{ name: "F", color_hex: "#fff44336", items: ids }])
            const page = openPage()
            tap(findChild(cell(page, "F"), "folderCard"))
            tryVerify(() => findChild(cell(page, "F"), "folderItem_1") !== null, 5000)
            const newest = folderNamed("F").items[0]

            tap(findChild(cell(page, "F"), "folderItem_0"))
            tryCompare(navigateSpy, "count", 1, 5000)
            compare(navigateSpy.signalArguments[0][0], "/single")
            compare(navigateSpy.signalArguments[0][1].post.ID, newest.postId)

            longPress(findChild(cell(page, "F"), "folderItem_0"))
            const dialog = page.deleteItemDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "ডিলিট?")
            compare(dialog.header.tag, "p")
            compare(dialog.message, "\"F\" ফোল্ডার থেকে \"" + newest.postTitle + "\" কনটেন্ট-টি রিমোভ করবেন?")
            tap(findChild(dialog.footer, "confirmYes"))
            tryCompare(dialog, "visible", false, 5000)
            tryCompare(folderNamed("F").items, "length", 1, 5000)
            tryVerify(() => findChild(cell(page, "F"), "folderItem_1") === null)
            compare(findChild(findChild(cell(page, "F"), "folderItem_0"), "tileLeadingText").text, "১")
        }

        // Delete mode: the heading and two buttons; nothing ticked does nothing; ticks in the
        // order B, A make the question name B first; Yes deletes both and ends the mode.
        function test_deleteModeInTickOrder() {
            const ids = postIds(2)
            addFolders([{ name: "A", color_hex: "#ff00bcd4", items: ids },
                        { name: "B", color_hex: "#ffffc107", items: [ids[0]] },
                        { name: "C", color_hex: "#ff9c27b0", items: [] }])
            const page = openPage()
            tap(findChild(page, "bookmarksDelete"))
            const state = page.pageState
            compare(state.selectMode, true)
            compare(findChild(page, "bookmarksHeading").text, "Delete Mode")
            verify(!findChild(page, "bookmarksTools").visible)
            const exit = findChild(page, "selectExit")
            const tick = findChild(page, "selectTick")
            compare(exit.toolTip, "Exit Delete Mode")
            compare(tick.toolTip, "Delete")

            tap(tick)
            wait(50)
            verify(!page.deleteFoldersDialog.visible)

            tap(findChild(cell(page, "B"), "folderCard"))
            tap(findChild(cell(page, "A"), "folderCard"))
            compare(findChild(findChild(cell(page, "B"), "folderCard"), "tileLeadingIcon").icon, "check_box")
            compare(findChild(findChild(cell(page, "C"), "folderCard"), "tileLeadingIcon").icon,
                    "check_box_outline_blank")
            tap(tick)
            tryCompare(page.deleteFoldersDialog, "opened", true)
            compare(page.deleteFoldersDialog.message, "Deleting \"B\", \"A\", ?")
            // No keeps the mode and the folders.
            tap(findChild(page.deleteFoldersDialog.footer, "confirmNo"))
            tryCompare(page.deleteFoldersDialog, "visible", false)
            compare(state.selectMode, true)
            compare(BookmarkProvider.folders.length, 3)

            tap(tick)
            tryCompare(page.deleteFoldersDialog, "opened", true)
            tap(findChild(page.deleteFoldersDialog.footer, "confirmYes"))
            tryCompare(page.deleteFoldersDialog, "visible", false, 5000)
            tryCompare(BookmarkProvider.folders, "length", 1, 5000)
            compare(BookmarkProvider.folders[0].name, "C")
            compare(state.selectMode, false)
            verify(findChild(page, "bookmarksTools").visible)
        }

        // In a select mode a long press opens no editor and open folders hide their items;
        // Escape leaves the mode. Outside it, a long press opens the editor with the folder.
        function test_selectModeHidesItemsAndLongPress() {
            addFolders([{ name: "Open", color_hex: "#ff00bcd4", items: postIds(1) }])
            const page = openPage()
            tap(findChild(cell(page, "Open"), "folderCard"))
            tryVerify(() => findChild(cell(page, "Open"), "folderItems").visible, 5000)

            tap(findChild(page, "bookmarksExport"))
            compare(findChild(page, "bookmarksHeading").text, "Export Mode")
            verify(!findChild(cell(page, "Open"), "folderItems").visible)
            compare(findChild(findChild(cell(page, "Open"), "folderCard"), "tileTrailingIcon").icon,
                    "keyboard_arrow_down")
            longPress(findChild(cell(page, "Open"), "folderCard"))
            compare(navigateSpy.count, 0)

            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(page.pageState.selectMode, false)
            verify(findChild(cell(page, "Open"), "folderItems").visible)

            longPress(findChild(cell(page, "Open"), "folderCard"))
            compare(navigateSpy.count, 1)
            compare(navigateSpy.signalArguments[0][0], "/create-folder")
            compare(navigateSpy.signalArguments[0][1].folder.name, "Open")
        }

        // Export mode entered after Delete mode with ticks starts clean; nothing ticked toasts;
        // the sheet shows the text newest folder first, copies it and stays open.
        function test_exportSheet() {
            const ids = postIds(2)
            addFolders([{ name: "Old", color_hex: "#fff44336", items: [ids[0], ids[1]] },
                        { name: "New", color_hex: "#ff4caf50", items: [] }])
            const page = openPage()
            tap(findChild(page, "bookmarksDelete"))
            tap(findChild(cell(page, "Old"), "folderCard"))
            tap(findChild(page, "selectExit"))
            tap(findChild(page, "bookmarksExport"))
            compare(page.pageState.selectedFolderIds.length, 0)
            compare(findChild(findChild(cell(page, "Old"), "folderCard"), "tileLeadingIcon").icon,
                    "check_box_outline_blank")

            tap(findChild(page, "selectTick"))
            tryCompare(toastSpy, "count", 1)
            compare(toastSpy.signalArguments[0][0], "Please select at least one folder to export!")
            verify(!page.exportSheet.visible)

            tap(findChild(cell(page, "Old"), "folderCard"))
            tap(findChild(cell(page, "New"), "folderCard"))
            tap(findChild(page, "selectTick"))
            const sheet = page.exportSheet
            tryCompare(sheet, "opened", true, 5000)
            compare(findChild(sheet.contentItem, "sheetTitle").text, "Export Bookmarks")
            compare(findChild(sheet.contentItem, "sheetDescription").text,
                    "Copy and save this whole text somewhere! Don't edit this manually, unless you know what you are doing! :)")
            compare(sheet.text, "[{\"name\":\"New\",\"color_hex\":\"#ff4caf50\",\"items\":[]},"
                    + "{\"name\":\"Old\",\"color_hex\":\"#fff44336\",\"items\":[" + ids[1] + "," + ids[0] + "]}]")
            verify(!findChild(sheet.contentItem, "sheetPaste").visible)
            verify(!findChild(sheet.contentItem, "sheetBox").enabled)
            toastSpy.clear()
            tap(findChild(sheet.contentItem, "sheetAction"))
            compare(toastSpy.signalArguments[0][0], "Copied!")
            verify(sheet.opened)
            compare(page.pageState.selectMode, true)
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false)
            compare(page.pageState.selectMode, true, "Escape closes the sheet first")
        }

        // Shown focus: the control has the keyboard focus with its ring drawn.
        function verifyFocused(item, what) {
            tryVerify(() => item.activeFocus, 5000, what + " has the focus")
            verify(findChild(item, "focusRing").visible, what + " shows its ring")
        }
        function header(page, name) {
            return findChild(cell(page, name), "folderCard").tile
        }

        // A select mode started from the keyboard goes to the first folder; once it ends (by
        // Escape after the export sheet, or its close button) the focus is on the tool button
        // that started it again.
        function test_selectModeKeepsTheFocus_data() {
            return [
                { tag: "export, sheet, Escape", tool: "bookmarksExport", sheet: true },
                { tag: "export, close button", tool: "bookmarksExport", sheet: false },
                { tag: "delete, close button", tool: "bookmarksDelete", sheet: false },
            ]
        }
        function test_selectModeKeepsTheFocus(data) {
            addFolders([{ name: "Old", color_hex: "#fff44336", items: [] },
                        { name: "New", color_hex: "#ff4caf50", items: [] }])
            tryCompare(ThemeProvider, "isLoaded", true)
            const scope = createTemporaryObject(scopedPageComponent, root)
            const page = scope.page
            tryVerify(() => findChild(page, "bookmarksFlick") !== null && cell(page, "New") !== null)
            const tool = findChild(page, data.tool)
            tool.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(page.pageState, "selectMode", true)
            verifyFocused(header(page, "New"), "the first folder")
            keyClick(Qt.Key_Space)
            compare(page.pageState.selectedFolderIds.length, 1)

            if (data.sheet) {
                const tick = findChild(page, "selectTick")
                tick.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
                tryCompare(page.exportSheet, "opened", true, 5000)
                keyClick(Qt.Key_Escape)
                tryCompare(page.exportSheet, "visible", false)
                verifyFocused(tick, "the tick button, after the sheet")
                keyClick(Qt.Key_Escape)
            } else {
                findChild(page, "selectExit").forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
            }
            tryCompare(page.pageState, "selectMode", false)
            verifyFocused(tool, "the button that started the mode")
        }

        // Opening or closing a folder makes its card anew: the focus stays on its header.
        function test_folderToggleKeepsTheFocus_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Space", key: Qt.Key_Space },
            ]
        }
        function test_folderToggleKeepsTheFocus(data) {
            const ids = postIds(1)
            addFolders([{ name: "Old", color_hex: "#fff44336", items: [ids[0]] },
                        { name: "New", color_hex: "#ff4caf50", items: [] }])
            const page = openPage()
            const before = header(page, "Old")
            before.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            tryVerify(() => folderNamed("Old").isExpanded && findChild(cell(page, "Old"), "folderItem_0") !== null, 5000)
            verify(header(page, "Old") !== before, "the card is made anew")
            verifyFocused(header(page, "Old"), "the opened folder's header")
            keyClick(data.key)
            tryVerify(() => !folderNamed("Old").isExpanded, 5000)
            verifyFocused(header(page, "Old"), "the closed folder's header")
        }

        // The import sheet: Paste of a blank clipboard toasts; a pasted text keeps its blanks;
        // a text that is not an export leaves the sheet open; Import adds the folders, closed,
        // and closes the sheet.
        function test_importSheet() {
            const ids = postIds(2)
            const page = openPage()
            tap(findChild(page, "bookmarksImport"))
            const sheet = page.importSheet
            tryCompare(sheet, "opened", true)
            compare(findChild(sheet.contentItem, "sheetTitle").text, "Import Bookmarks")
            compare(findChild(sheet.contentItem, "sheetDescription").text, "Paste your saved export text, then click Import...")
            verify(findChild(sheet.contentItem, "sheetPaste").visible)
            compare(findChild(sheet.contentItem, "sheetAction").titleText, "Import")

            Util.copyToCB("  \n ", "", "-")
            toastSpy.clear()
            tap(findChild(sheet.contentItem, "sheetPaste"))
            compare(toastSpy.signalArguments[0][0], "Your copied data is empty!")
            compare(sheet.text, "")

            Util.copyToCB("not an export", "", "-")
            tap(findChild(sheet.contentItem, "sheetPaste"))
            compare(sheet.text, "not an export")
            toastSpy.clear()
            tap(findChild(sheet.contentItem, "sheetAction"))
            tryCompare(toastSpy, "count", 1, 5000)
            compare(toastSpy.signalArguments[0][0], "Your pasted text is not in valid format!")
            compare(toastSpy.signalArguments[0][1], 3500)
            verify(sheet.opened)

            // Ctrl+V in the box pastes like "Paste"; the box takes no typing and its text is in
            // the colour of any text.
            const box = findChild(sheet.contentItem, "sheetBox")
            const text = "  [{\"name\":\"I\",\"color_hex\":\"#ff9c27b0\",\"items\":[" + ids[0] + "," + ids[1] + "]}]"
            Util.copyToCB(text, "", "-")
            box.field.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(sheet.text, text)
            keyClick("x")
            compare(sheet.text, text)
            verify(box.enabled)
            compare(box.field.color, ThemeProvider.col.text)
            Util.copyToCB("", "", "-")
            toastSpy.clear()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(toastSpy.signalArguments[0][0], "Your copied data is empty!")
            compare(sheet.text, text)
            tap(findChild(sheet.contentItem, "sheetAction"))
            tryCompare(sheet, "visible", false, 5000)
            tryVerify(() => folderNamed("I") !== null, 5000)
            const folder = folderNamed("I")
            compare(folder.isExpanded, false)
            verify(Qt.colorEqual(folder.color, "#9c27b0"))
            verify(cell(page, "I"))
        }

        function typeName(chooser, name: string) {
            const field = findChild(chooser.contentItem, "chooserName_field")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const ch of name)
                keyClick(ch)
        }

        // Without a Documents folder the save dialog starts in the home folder and lists what
        // is there: its folders and, under "Text files", only .txt files. In a sub-folder a
        // typed name saves there, ".txt" added; saving over it asks first. The import sheet's
        // dialog reads the file into the box.
        function test_saveAndOpenThroughTheFileDialog() {
            const home = TestSupport.homePath()
            verify(TestSupport.writeFile(home + "/notes.txt", "x"))
            verify(TestSupport.writeFile(home + "/shot.png", "x"))
            verify(TestSupport.makeFolder(home + "/backups"))
            addFolders([{ name: "Saved", color_hex: "#ff4caf50", items: postIds(1) }])
            const page = openPage()
            tap(findChild(page, "bookmarksExport"))
            tap(findChild(cell(page, "Saved"), "folderCard"))
            tap(findChild(page, "selectTick"))
            const sheet = page.exportSheet
            tryCompare(sheet, "opened", true, 5000)

            tap(findChild(sheet.contentItem, "sheetFile"))
            const chooser = sheet.saveDialog
            tryCompare(chooser, "opened", true)
            compare(findChild(chooser.footer, "chooserAcceptText").text, "সেভ করুন")
            compare(findChild(chooser.contentItem, "chooserFolder").text, home)
            compare(chooser.fileName, "bookmarks.txt")
            verify(findChild(chooser.contentItem, "chooserEntry_backups"))
            verify(findChild(chooser.contentItem, "chooserEntry_notes.txt"))
            compare(findChild(chooser.contentItem, "chooserEntry_shot.png"), null)

            tap(findChild(chooser.contentItem, "chooserEntry_backups"))
            compare(findChild(chooser.contentItem, "chooserFolder").text, home + "/backups")
            compare(findChild(chooser.contentItem, "chooserEntry_notes.txt"), null)
            typeName(chooser, "mine")
            toastSpy.clear()
            tap(findChild(chooser.footer, "chooserAccept"))
            tryCompare(chooser, "visible", false)
            tryCompare(toastSpy, "count", 1)
            compare(toastSpy.signalArguments[0][0], "Saved to mine.txt")
            compare(TestSupport.readFile(home + "/backups/mine.txt"), sheet.text)
            verify(sheet.opened)

            // Again, where the last file went: the same name asks before it replaces.
            verify(TestSupport.writeFile(home + "/backups/mine.txt", "older"))
            tap(findChild(sheet.contentItem, "sheetFile"))
            tryCompare(chooser, "opened", true)
            compare(findChild(chooser.contentItem, "chooserFolder").text, home + "/backups")
            typeName(chooser, "mine.txt")
            tap(findChild(chooser.footer, "chooserAccept"))
            const replace = findChild(chooser, "chooserReplace")
            tryCompare(replace, "opened", true)
            tap(findChild(replace.footer, "confirmNo"))
            tryCompare(replace, "visible", false)
            compare(TestSupport.readFile(home + "/backups/mine.txt"), "older")
            tap(findChild(chooser.footer, "chooserAccept"))
            tryCompare(replace, "opened", true)
            tap(findChild(replace.footer, "confirmYes"))
            tryCompare(chooser, "visible", false)
            compare(TestSupport.readFile(home + "/backups/mine.txt"), sheet.text)
            const saved = sheet.text
            sheet.close()
            tryCompare(sheet, "visible", false)
            tap(findChild(page, "selectExit"))

            tap(findChild(page, "bookmarksImport"))
            const importSheet = page.importSheet
            tryCompare(importSheet, "opened", true)
            tap(findChild(importSheet.contentItem, "sheetFile"))
            const opener = importSheet.openDialog
            tryCompare(opener, "opened", true)
            compare(findChild(opener.footer, "chooserAcceptText").text, "খুলুন")
            compare(findChild(opener.contentItem, "chooserFolder").text, home)
            tap(findChild(opener.contentItem, "chooserEntry_backups"))
            const file = findChild(opener.contentItem, "chooserEntry_mine.txt")
            verify(file)
            wait(30)
            mouseDoubleClickSequence(file)
            tryCompare(opener, "visible", false)
            compare(importSheet.text, saved)
            importSheet.close()
            tryCompare(importSheet, "visible", false)
        }
    
        function menuEntry(menu, name: string) {
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).objectName === name)
                    return menu.itemAt(i)
            return null
        }

        // Opens the context menu of a folder card or an item row as the row says: the right
        // button, the Menu key or Shift+F10 with the row focused.
        function openMenu(area, focusItem, how: string) {
            wait(30)
            if (how === "right") {
                mouseClick(area, area.width / 3, area.height / 2, Qt.RightButton)
            } else {
                focusItem.forceActiveFocus()
                keyClick(how === "menu" ? Qt.Key_Menu : Qt.Key_F10, how === "menu" ? Qt.NoModifier : Qt.ShiftModifier)
            }
            tryVerify(() => area.made !== null && area.made.opened)
            return area.made
        }

        // Each way of opening a folder's menu, with each of its entries: edit opens the editor
        // on the folder, export opens the export sheet with that folder alone, delete asks about
        // that folder alone and Yes deletes it, outside any select mode.
        function test_folderMenu_data() {
            return [
                { tag: "right button, edit", how: "right", entry: "folderMenuEdit" },
                { tag: "Menu key, export", how: "menu", entry: "folderMenuExport" },
                { tag: "Shift+F10, delete", how: "shiftF10", entry: "folderMenuDelete" },
                { tag: "right button, delete", how: "right", entry: "folderMenuDelete" },
            ]
        }

        function test_folderMenu(data) {
            addFolders([{ name: "Keep", color_hex: "#ff00bcd4", items: [] },
                        { name: "M", color_hex: "#ff9c27b0", items: postIds(1) }])
            const page = openPage()
            const card = findChild(cell(page, "M"), "folderCard")
            const menu = openMenu(findChild(cell(page, "M"), "folderMenuArea"), card.tile, data.how)
            if (data.how !== "right")
                compare(menu.currentIndex, 0)
            compare(navigateSpy.count, 0, "opening the menu does not act")
            mouseClick(menuEntry(menu, data.entry))
            tryCompare(menu, "visible", false)
            if (data.entry === "folderMenuEdit") {
                tryCompare(navigateSpy, "count", 1)
                compare(navigateSpy.signalArguments[0][0], "/create-folder")
                compare(navigateSpy.signalArguments[0][1].folder.name, "M")
            } else if (data.entry === "folderMenuExport") {
                const sheet = page.exportSheet
                tryCompare(sheet, "opened", true, 5000)
                const exported = JSON.parse(sheet.text)
                compare(exported.length, 1)
                compare(exported[0].name, "M")
                compare(page.pageState.selectMode, false)
                sheet.close()
                tryCompare(sheet, "visible", false)
            } else {
                const dialog = page.deleteFoldersDialog
                tryCompare(dialog, "opened", true)
                compare(dialog.message, "Deleting \"M\", ?")
                compare(page.pageState.selectMode, false)
                tap(findChild(dialog.footer, "confirmYes"))
                tryCompare(dialog, "visible", false, 5000)
                tryCompare(BookmarkProvider.folders, "length", 1, 5000)
                compare(BookmarkProvider.folders[0].name, "Keep")
            }
        }

        // Deleting from a folder's menu keeps the focus on the screen: on the folder that takes
        // the deleted one's place, the one above when it was the last, the notice of the empty
        // screen when none is left; No or Escape gives it back to the folder asked about. The
        // ring shows when keys asked. Delete mode ends on the button that started it.
        function test_folderDeleteKeepsTheFocus_data() {
            return [
                { tag: "Menu key, middle folder", how: "menu", folders: 3, at: "B", answer: "yes", then: "A" },
                { tag: "Shift+F10, last folder", how: "shiftF10", folders: 3, at: "A", answer: "yes", then: "B" },
                { tag: "Menu key, first folder", how: "menu", folders: 3, at: "C", answer: "yes", then: "B" },
                { tag: "Menu key, only folder", how: "menu", folders: 1, at: "A", answer: "yes", then: "" },
                { tag: "right button, middle folder", how: "right", folders: 3, at: "B", answer: "yes", then: "A" },
                { tag: "Menu key, No", how: "menu", folders: 3, at: "B", answer: "no", then: "B" },
                { tag: "right button, Escape", how: "right", folders: 2, at: "A", answer: "escape", then: "A" },
                { tag: "delete mode, two folders", how: "mode", folders: 3, at: "C,B", answer: "yes", then: "tool" },
            ]
        }
        function test_folderDeleteKeepsTheFocus(data) {
            const colours = ["#ff00bcd4", "#ffffc107", "#ff9c27b0"]
            const folders = []
            for (let i = 0; i < data.folders; ++i)
                folders.push({ name: "ABC"[i], color_hex: colours[i], items: [] })
            addFolders(folders)
            tryCompare(ThemeProvider, "isLoaded", true)
            const scope = createTemporaryObject(scopedPageComponent, root)
            const page = scope.page
            tryVerify(() => findChild(page, "bookmarksFlick") !== null && cell(page, "A") !== null)
            const keys = data.how !== "right"
            const dialog = page.deleteFoldersDialog
            const gone = data.answer === "yes" ? data.at.split(",") : []
            if (data.how === "mode") {
                findChild(page, "bookmarksDelete").forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
                for (const name of gone) {
                    header(page, name).forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                }
                findChild(page, "selectTick").forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
            } else {
                const menu = openMenu(findChild(cell(page, data.at), "folderMenuArea"), header(page, data.at), data.how)
                if (keys) {
                    keyClick(Qt.Key_Down)
                    keyClick(Qt.Key_Down)
                    keyClick(Qt.Key_Return)
                } else {
                    mouseClick(menuEntry(menu, "folderMenuDelete"))
                }
            }
            tryCompare(dialog, "opened", true)
            if (data.answer === "escape") {
                keyClick(Qt.Key_Escape)
            } else {
                const button = findChild(dialog.footer, data.answer === "yes" ? "confirmYes" : "confirmNo")
                if (keys) {
                    button.button.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                } else {
                    tap(button)
                }
            }
            tryCompare(dialog, "visible", false, 5000)
            tryVerify(() => BookmarkProvider.folders.length === data.folders - gone.length, 5000)
            for (const name of gone)
                tryVerify(() => cell(page, name) === null, 5000, name + " is gone")
            const expected = data.then === "tool" ? findChild(page, "bookmarksDelete")
                           : data.then === "" ? findChild(page, "demoNoFolder") : header(page, data.then)
            tryVerify(() => expected.activeFocus, 5000, "the focus on " + (data.then || "the notice"))
            compare(findChild(expected, "focusRing").visible, keys, "the ring shown when keys asked")
            if (data.then === "") {
                compare(expected.Accessible.role, Accessible.StaticText)
                compare(expected.Accessible.name, expected.title)
            }
            // It stays there once the dialog and the listing have settled.
            wait(100)
            verify(expected.activeFocus, "the focus stays")
        }

        // An item's menu: open goes to the item, remove asks as the long press does.
        function test_itemMenu_data() {
            return [
                { tag: "right button, open", how: "right", entry: "itemMenuOpen" },
                { tag: "Menu key, remove", how: "menu", entry: "itemMenuRemove" },
                { tag: "Shift+F10, open", how: "shiftF10", entry: "itemMenuOpen" },
            ]
        }

        function test_itemMenu(data) {
            addFolders([{ name: "F", color_hex: "#fff44336", items: postIds(2) }])
            const page = openPage()
            tap(findChild(cell(page, "F"), "folderCard"))
            tryVerify(() => findChild(cell(page, "F"), "folderItem_1") !== null, 5000)
            navigateSpy.clear()
            const newest = folderNamed("F").items[0]
            const row = findChild(cell(page, "F"), "folderItem_0")
            const menu = openMenu(row.menuArea, row, data.how)
            mouseClick(menuEntry(menu, data.entry))
            tryCompare(menu, "visible", false)
            if (data.entry === "itemMenuOpen") {
                tryCompare(navigateSpy, "count", 1)
                compare(navigateSpy.signalArguments[0][0], "/single")
                compare(navigateSpy.signalArguments[0][1].post.ID, newest.postId)
            } else {
                const dialog = page.deleteItemDialog
                tryCompare(dialog, "opened", true)
                compare(dialog.message, "\"F\" ফোল্ডার থেকে \"" + newest.postTitle + "\" কনটেন্ট-টি রিমোভ করবেন?")
                tap(findChild(dialog.footer, "confirmNo"))
                tryCompare(dialog, "visible", false)
            }
        }

        // Every folder shows an edit button that opens the editor; in a select mode there is
        // neither the button nor a menu, and the right button does nothing.
        function test_editButtonAndSelectMode() {
            addFolders([{ name: "E", color_hex: "#ff4caf50", items: [] }])
            const page = openPage()
            const edit = findChild(cell(page, "E"), "folderEdit")
            verify(edit.visible)
            compare(edit.Accessible.name, "ফোল্ডার এডিট করুন")
            tap(edit)
            tryCompare(navigateSpy, "count", 1)
            compare(navigateSpy.signalArguments[0][0], "/create-folder")
            compare(navigateSpy.signalArguments[0][1].folder.name, "E")

            tap(findChild(page, "bookmarksDelete"))
            verify(!findChild(cell(page, "E"), "folderEdit").visible)
            const area = findChild(cell(page, "E"), "folderMenuArea")
            wait(30)
            mouseClick(area, 20, area.height / 2, Qt.RightButton)
            compare(area.made, null)
            compare(page.pageState.selectedFolderIds.length, 0, "the right button does not tick")
        }

        // The sheet's "Add Folder" opens the editor; once it is saved the sheet is back and
        // lists the new folder, ticked: the item being read is in it.
        function test_sheetCreatesFolder() {
            addFolders([{ name: "Old", color_hex: "#ff4caf50", items: [] }])
            postIds(1)
            const stack = createTemporaryObject(readerStackComponent, root)
            const sheet = stack.sheet
            sheet.post = archiveState.archive.posts[0]
            sheet.open()
            tryCompare(sheet, "opened", true)
            tryCompare(sheet, "mode", BookmarkSheetState.Mode.folders, 5000)
            tap(findChild(sheet.contentItem, "bookmarkSheetNewFolder"))
            tryCompare(sheet, "visible", false)
            tryVerify(() => stack.currentItem.objectName === "pageCreateFolder" && !stack.busy, 5000)
            const editor = stack.currentItem
            tryVerify(() => findChild(editor, "folderName_field") !== null, 5000)
            const field = findChild(editor, "folderName_field")
            field.forceActiveFocus()
            for (const ch of "Fresh")
                keyClick(ch)
            keyClick(Qt.Key_Return)
            tryVerify(() => stack.depth === 1 && !stack.busy, 5000)
            tryCompare(sheet, "opened", true, 5000)
            tryVerify(() => findChild(sheet.contentItem, "folderTile_Fresh") !== null, 5000)
            verify(findChild(sheet.contentItem, "folderTile_Old"))
            // The item being saved is in the folder made for it, and only there.
            tryCompare(findChild(findChild(sheet.contentItem, "folderTile_Fresh"), "tileLeadingIcon"), "icon",
                       "check_box", 5000)
            compare(findChild(findChild(sheet.contentItem, "folderTile_Old"), "tileLeadingIcon").icon,
                    "check_box_outline_blank")
            sheet.close()
            tryCompare(sheet, "visible", false)
        }
    }
}
