pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// The application frame on the test fixture, with real key and mouse events: Back by Escape,
// Alt+Left and the mouse's back button on each screen, a sheet taking Escape first, the
// application's shortcuts and the window title.
Item {
    id: root
    width: 800
    height: 700

    Component {
        id: appComponent
        RuvoApp {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "App"
        when: windowShown

        function openApp(): RuvoApp {
            tryCompare(ThemeProvider, "isLoaded", true)
            const app = createTemporaryObject(appComponent, root) as RuvoApp
            verify(app)
            tryVerify(() => app.screenName === "myHomePage" && !app.stack.busy, 10000)
            tryVerify(() => !app.stack.currentItem.pageState.loading, 10000)
            return app
        }

        // Opens a screen on top of the home screen, the reader on the home page's first item.
        function push(app: RuvoApp, route: string) {
            if (route === "/single")
                XRoute.openPost(app.stack.currentItem.pageState.archive.posts[0])
            else
                XRoute.open(route, {})
            tryVerify(() => app.stack.depth === 2 && !app.stack.busy, 5000)
        }

        function backBy(app: RuvoApp, way: string) {
            if (way === "Escape")
                keyClick(Qt.Key_Escape)
            else if (way === "Alt+Left")
                keyClick(Qt.Key_Left, Qt.AltModifier)
            else
                mouseClick(app, app.width / 2, app.height / 2, Qt.BackButton)
        }

        function test_back_data() {
            return [
                { tag: "settings, Escape", route: "/settings", way: "Escape" },
                { tag: "settings, Alt+Left", route: "/settings", way: "Alt+Left" },
                { tag: "settings, back button", route: "/settings", way: "button" },
                { tag: "search with its field focused, Escape", route: "/search", way: "Escape" },
                { tag: "search, Alt+Left", route: "/search", way: "Alt+Left" },
                { tag: "lists, back button", route: "/lists", way: "button" },
                { tag: "writers, Escape", route: "/author", way: "Escape" },
                { tag: "bookmarks, Alt+Left", route: "/bookmarks", way: "Alt+Left" },
                { tag: "reader, Escape", route: "/single", way: "Escape" },
                { tag: "reader, back button", route: "/single", way: "button" }
            ]
        }

        function test_back(data) {
            const app = openApp()
            push(app, data.route)
            backBy(app, data.way)
            tryVerify(() => app.stack.depth === 1 && !app.stack.busy, 5000)
            compare(app.screenName, "myHomePage")
            // On the home screen there is nothing to go back to.
            backBy(app, data.way)
            wait(50)
            compare(app.stack.depth, 1)
        }

        // Back returns the focus, with its ring, to the control that opened the screen left: a
        // card, or the menu button that opened the drawer whose entry opened the screen.
        function test_backReturnsTheFocus_data() {
            return [
                { tag: "card, reader, Escape", opener: "cardInk_button", way: "Escape" },
                { tag: "card, reader, Alt+Left", opener: "cardInk_button", way: "Alt+Left" },
                { tag: "search button, Escape", opener: "btnSearch", way: "Escape" },
                { tag: "drawer entry, Escape", opener: "appBarMenu", entry: "drawerHistory", way: "Escape" },
            ]
        }
        function test_backReturnsTheFocus(data) {
            const app = openApp()
            const home = app.stack.currentItem
            tryVerify(() => findChild(home, data.opener) !== null)
            const opener = findChild(home, data.opener)
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const drawer = data.entry ? findChild(home, "appDrawer") ?? home.drawer : null
            if (data.entry) {
                tryCompare(drawer, "opened", true)
                const entry = findChild(drawer.contentItem, data.entry)
                tryVerify(() => entry.visible, 5000)
                entry.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            }
            tryVerify(() => app.stack.depth === 2 && !app.stack.busy, 10000)
            // While the drawer still slides shut, Escape closes it first, as it should.
            if (drawer !== null)
                tryVerify(() => !drawer.visible, 5000)
            verify(!opener.activeFocus)
            backBy(app, data.way)
            tryVerify(() => app.stack.depth === 1 && !app.stack.busy, 10000)
            tryVerify(() => opener.activeFocus, 5000, "the focus is back on " + data.opener)
            verify(findChild(opener, "focusRing").visible, "with its ring")
        }

        // The reader of the home page's item with the highest serial: the one with most items
        // before it, to read on by Left.
        function openLastReader(app: RuvoApp): PageSingle {
            // Of a body of two blocks at least, to be left inside its second.
            const posts = app.stack.currentItem.pageState.archive.posts
            let start = null
            for (let i = 0; i < posts.length; ++i)
                if (TestSupport.htmlBlocks(posts[i].postContent).length >= 2
                        && (start === null || posts[i].postSerial > start.postSerial))
                    start = posts[i]
            verify(start !== null, "an item of two blocks on the home page")
            XRoute.openPost(start)
            tryVerify(() => app.stack.depth === 2 && !app.stack.busy, 5000)
            const reader = app.stack.currentItem as PageSingle
            tryVerify(() => reader.pageState.prevKnown && reader.pageState.bodyReady, 5000)
            return reader
        }
        function liveReaders(app: RuvoApp): int {
            let count = 0
            for (let i = 0; i < app.stack.depth; ++i)
                if (app.stack.get(i, StackView.DontLoad) instanceof PageSingle)
                    ++count
            return count
        }

        // Reading on item after item keeps only a few readers alive; Back walks back through
        // every item read, building the older ones again at the place they were left.
        function test_readingOnHoldsAFewReaders() {
            const app = openApp()
            let reader = openLastReader(app)
            const flick = findChild(reader, "singleFlick")
            // The reader first goes to its place (or stays at the top); moving it before that
            // would be undone.
            tryVerify(() => flick.recordedId !== 0, 5000)
            flick.positionViewAtIndex(1, ListView.Beginning)
            flick.contentY += 5
            waitForItemPolished(flick)
            tryVerify(() => reader.historyEntry().returnBlock >= 0, 5000, "left in a block")
            const place = reader.historyEntry()
            const titles = [reader.post.postTitle]
            const steps = app.liveReaders * 2 + 1
            for (let i = 0; i < steps; ++i) {
                tryVerify(() => reader.pageState.prevKnown, 5000)
                verify(reader.pageState.hasPrev, "item " + i + " has a previous one")
                titles.push(reader.pageState.prevPost.postTitle)
                keyClick(Qt.Key_Left)
                tryVerify(() => app.stack.depth === i + 3 && !app.stack.busy, 5000)
                reader = app.stack.currentItem as PageSingle
                compare(reader.post.postTitle, titles[i + 1])
                verify(liveReaders(app) <= app.liveReaders, "live readers: " + liveReaders(app))
            }
            for (let i = steps - 1; i >= 0; --i) {
                keyClick(Qt.Key_Escape)
                tryVerify(() => app.stack.depth === i + 2 && !app.stack.busy, 5000)
                compare((app.stack.currentItem as PageSingle).post.postTitle, titles[i])
            }
            reader = app.stack.currentItem as PageSingle
            tryVerify(() => (reader.bodyItem as ReaderBody).recordedId !== 0, 5000)
            // Within a line of where it was left: the rebuilt rows may lay out a few pixels apart
            // (a row made late under load), which 5 px into a short block can cross its top.
            const body = reader.bodyItem as ReaderBody
            const row = body.itemAtIndex(place.returnBlock)
            verify(row !== null, "the block left is laid out")
            const left = row.y + place.returnShare * row.height
            const offBy = Math.abs(body.contentY - left)
            verify(offBy <= 30, offBy + " px off block " + place.returnBlock + " at " + place.returnShare
                   + "; back at " + JSON.stringify(reader.historyEntry()))
        }

        // Quick presses each move one item, also while the new reader slides in and before its
        // neighbours are known; Alt+Home then goes straight home.
        function test_quickStepsAndHome_data() {
            return [
                { tag: "two at once", presses: 2, gapMs: 0 },
                { tag: "seven, 0.1 s apart", presses: 7, gapMs: 100 }
            ]
        }

        function test_quickStepsAndHome(data) {
            const app = openApp()
            openLastReader(app)
            for (let i = 0; i < data.presses; ++i) {
                keyClick(Qt.Key_Left)
                if (data.gapMs > 0)
                    wait(data.gapMs)
            }
            tryVerify(() => app.stack.depth === 1 + 1 + data.presses && !app.stack.busy, 5000,
                      "depth " + app.stack.depth)
            wait(400)
            compare(app.stack.depth, 1 + 1 + data.presses)
            const below = app.stack.get(app.stack.depth - 2, StackView.DontLoad) as PageSingle
            compare(below.pageState.prevPost.ID, (app.stack.currentItem as PageSingle).post.ID)
            keyClick(Qt.Key_Home, Qt.AltModifier)
            tryVerify(() => app.stack.depth === 1 && !app.stack.busy, 5000)
            compare(app.screenName, "myHomePage")
        }

        // An open sheet closes first; the next Back leaves the screen.
        function test_sheetTakesBackFirst_data() {
            return [
                { tag: "F1, Escape", key: Qt.Key_F1, way: "Escape" },
                { tag: "?, Alt+Left", key: Qt.Key_Question, way: "Alt+Left" },
                { tag: "F1, back button", key: Qt.Key_F1, way: "button" }
            ]
        }

        function test_sheetTakesBackFirst(data) {
            const app = openApp()
            push(app, "/settings")
            keyClick(data.key)
            tryVerify(() => app.shortcutSheet !== null && app.shortcutSheet.opened)
            verify(findChild(app.shortcutSheet.contentItem, "shortcutEntry"))
            backBy(app, data.way)
            tryCompare(app.shortcutSheet, "visible", false)
            compare(app.stack.depth, 2)
            backBy(app, data.way)
            tryVerify(() => app.stack.depth === 1 && !app.stack.busy, 5000)
        }

        function test_findFromEveryScreen_data() {
            return [
                { tag: "home", route: "" },
                { tag: "settings", route: "/settings" },
                { tag: "lists", route: "/lists" },
                { tag: "writers", route: "/author" },
                { tag: "bookmarks", route: "/bookmarks" },
                { tag: "reader", route: "/single" }
            ]
        }

        function test_findFromEveryScreen(data) {
            const app = openApp()
            if (data.route !== "")
                push(app, data.route)
            const depth = app.stack.depth
            // In the reader Ctrl+F finds in the item; Ctrl+K is the site search everywhere.
            const inReader = data.route === "/single"
            if (inReader) {
                keyClick(Qt.Key_F, Qt.ControlModifier)
                wait(50)
                compare(app.screenName, "pageSingle")
                keyClick(Qt.Key_Escape)
            }
            keyClick(inReader ? Qt.Key_K : Qt.Key_F, Qt.ControlModifier)
            tryVerify(() => app.screenName === "pageSearch" && !app.stack.busy, 5000)
            compare(app.stack.depth, depth + 1)
            // The search screen does not open a second one over itself.
            keyClick(Qt.Key_F, Qt.ControlModifier)
            keyClick(Qt.Key_K, Qt.ControlModifier)
            wait(50)
            compare(app.stack.depth, depth + 1)
        }

        // Space, Home and "?" stay with the focused search field: they edit its text.
        function test_searchFieldKeepsItsKeys() {
            const app = openApp()
            push(app, "/search")
            const field = findChild((app.stack.currentItem as LoadingScaffold).bodyItem, "searchInput").field
            tryVerify(() => field.activeFocus)
            for (const c of "ab")
                keyClick(c)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Question)
            compare(field.text, "ab ?")
            keyClick(Qt.Key_Home)
            compare(field.cursorPosition, 0)
            keyClick(Qt.Key_End)
            compare(field.cursorPosition, 4)
            verify(app.shortcutSheet === null || !app.shortcutSheet.visible)
        }

        function test_textSize_data() {
            return [
                { tag: "Ctrl+Plus", key: Qt.Key_Plus, from: 18, to: 19 },
                { tag: "Ctrl+=", key: Qt.Key_Equal, from: 18, to: 19 },
                { tag: "Ctrl+Minus", key: Qt.Key_Minus, from: 18, to: 17 },
                { tag: "Ctrl+Plus at the largest", key: Qt.Key_Plus, from: 40, to: 40 },
                { tag: "Ctrl+Minus at the smallest", key: Qt.Key_Minus, from: 10, to: 10 },
                { tag: "Ctrl+Plus just below the largest", key: Qt.Key_Plus, from: 39.5, to: 40 },
                { tag: "Ctrl+0", key: Qt.Key_0, from: 30, to: Util.defaultFontSize() }
            ]
        }

        function test_textSize(data) {
            const app = openApp()
            const before = ThemeProvider.fontSize
            try {
                ThemeProvider.changeFontSize(data.from)
                tryCompare(ThemeProvider, "fontSize", data.from)
                keyClick(data.key, Qt.ControlModifier)
                tryCompare(ThemeProvider, "fontSize", data.to)
                wait(50)
                compare(ThemeProvider.fontSize, data.to)
            } finally {
                ThemeProvider.changeFontSize(before)
                tryCompare(ThemeProvider, "fontSize", before)
            }
            verify(app)
        }

        // F11 leaves full screen and enters it again; the sheet of keys says so.
        function test_f11TogglesFullScreen() {
            const app = openApp()
            const window = root.Window.window
            const before = window.visibility
            try {
                window.showFullScreen()
                tryCompare(window, "visibility", Window.FullScreen)
                keyClick(Qt.Key_F11)
                tryVerify(() => window.visibility !== Window.FullScreen, 2000, "full screen left")
                keyClick(Qt.Key_F11)
                tryCompare(window, "visibility", Window.FullScreen)
            } finally {
                window.visibility = before
            }
            app.showShortcuts()
            tryVerify(() => app.shortcutSheet.opened)
            verify(app.shortcutSheet.entries.some((entry) => entry.keys === "F11"))
            keyClick(Qt.Key_Escape)
            tryCompare(app.shortcutSheet, "visible", false)
        }

        // The title of what is shown, then the application's name.
        function test_windowTitle() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const component = Qt.createComponent("qrc:/Velmora/Main.qml")
            compare(component.status, Component.Ready, component.errorString())
            const window = createTemporaryObject(component, root) as Window
            const app = findChild(window.contentItem, "ruvoApp") as RuvoApp
            tryVerify(() => app.screenName === "myHomePage" && !app.stack.currentItem.pageState.loading, 10000)
            tryCompare(window, "title", app.stack.currentItem.title + " — Velmora")
            verify(app.stack.currentItem.title !== "")
            push(app, "/single")
            const post = app.stack.currentItem.post
            tryCompare(window, "title", post.postTitle + " — Velmora")
            XRoute.settings()
            tryVerify(() => app.screenName === "pageSettings")
            tryCompare(window, "title", "সেটিংস — Velmora")
        }
    }
}
