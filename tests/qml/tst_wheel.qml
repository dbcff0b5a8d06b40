pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// The wheel (and a touchpad, which sends the same events) scrolls every sheet and dialog whose
// content is taller than the window, over any part of it: rows, chips, texts.
Item {
    id: root
    width: 500
    height: 360

    PageBookmarksState {
        id: helper
    }
    // As the window has it: the toasts over everything in the overlay layer.
    ToastOverlay {
        parent: root.Overlay.overlay
        anchors.fill: parent
    }
    Component {
        id: bookmarkSheet
        BookmarkSheet {
            post: TestSupport.post({ postTitle: "Wheel" })
        }
    }
    Component {
        id: pageJump
        PageJumpDialog {
            currentPage: 1
            maxPage: 202
        }
    }
    Component {
        id: options
        OptionsDialog {
            key: "theme"
            current: "Choice 3"
            note: "A note under the choices."
            options: Array.from({ length: 80 }, (_, i) => "Choice " + (i + 1))
        }
    }
    Component {
        id: exportSheet
        ExportSheet {
            pageState: helper
        }
    }
    Component {
        id: chooser
        FileChooser {
            folder: TestSupport.fileUrl(TestSupport.homePath() + "/many")
            nameFilters: ["Text files (*.txt)"]
        }
    }

    TestCase {
        name: "Wheel"
        when: windowShown

        function addFolders(count: int) {
            const folders = Array.from({ length: count },
                                       (_, i) => ({ name: "W" + i, color_hex: "#ff4caf50", items: [] }))
            const before = BookmarkProvider.folders.length
            let done = false
            helper.ops.importText(JSON.stringify(folders), () => { done = true })
            tryVerify(() => done, 5000)
            tryVerify(() => BookmarkProvider.folders.length === before + count, 5000)
        }

        function cleanup() {
            root.Window.window.height = root.height
            tryCompare(BookmarkProvider, "isLoading", false)
            if (BookmarkProvider.folders.length > 0) {
                helper.enterSelectMode(PageBookmarksState.Mode.Delete)
                for (const f of BookmarkProvider.folders)
                    helper.tapFolder(f)
                helper.deleteFolders()
                tryCompare(BookmarkProvider.folders, "length", 0, 5000)
            }
        }

        function test_wheelScrolls_data() {
            return [
                { tag: "bookmark sheet, 38 folders", component: bookmarkSheet, folders: 38,
                  flick: (p) => p.flickable, over: "folderTile_W3" },
                { tag: "page jump, 202 pages", component: pageJump,
                  flick: (p) => findChild(p.contentItem, "jumpPages"), over: "jumpPage_5" },
                { tag: "options dialog, 80 choices", component: options,
                  flick: (p) => p.choiceList, over: "option_Choice 7" },
                { tag: "export sheet, short window", component: exportSheet, text: "[]", height: 280,
                  flick: (p) => p.flickable, over: "sheetDescription" },
                { tag: "file chooser, 60 files", component: chooser, files: 60, height: 600,
                  flick: (p) => findChild(p.contentItem, "chooserList"), over: "" },
            ]
        }

        function test_wheelScrolls(data) {
            const window = root.Window.window
            window.height = data.height || root.height
            tryCompare(ThemeProvider, "isLoaded", true)
            tryCompare(BookmarkProvider, "isLoading", false)
            if (data.folders)
                addFolders(data.folders)
            for (let i = 0; i < (data.files || 0); ++i)
                verify(TestSupport.writeFile(TestSupport.homePath() + "/many/f" + i + ".txt", "x"))
            const popup = createTemporaryObject(data.component, root)
            if (data.text)
                popup.openWith(data.text)
            else
                popup.open()
            tryCompare(popup, "opened", true)
            const flick = data.flick(popup)
            verify(flick)
            tryVerify(() => flick.contentHeight > flick.height + 40, 5000, "the content overflows")
            compare(flick.contentY, 0)

            // Over a child of the content where there is one, else the middle.
            tryVerify(() => data.over === "" || findChild(popup.contentItem, data.over) !== null, 5000)
            const target = data.over !== "" ? findChild(popup.contentItem, data.over) : flick
            mouseWheel(target, target.width / 2, Math.min(target.height / 2, 10), 0, -120)
            tryVerify(() => flick.contentY > 0, 3000, "a notch down scrolls")
            // Notch after notch until the list is there (a list view's length is an estimate
            // that settles as it scrolls).
            const scroll = (delta, there) => {
                for (let i = 0; i < 300 && !there(); ++i) {
                    mouseWheel(flick, flick.width / 2, flick.height / 2, 0, delta)
                    wait(10)
                }
                tryVerify(there, 5000)
            }
            scroll(-120, () => flick.atYEnd)
            scroll(120, () => flick.atYBeginning)
            verify(popup.opened, "the wheel leaves the popup open")
        }
    }
}
