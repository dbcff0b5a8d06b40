pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora

// The folder editor on the test home: create and edit modes, the presets and the HEX field,
// saving, and deleting. Each test leaves the store without folders.
Item {
    id: root
    width: 600
    height: 900

    PageBookmarksState {
        id: helper
    }
    Component {
        id: pageComponent
        PageCreateFolder {
            width: 600
            height: 900
        }
    }
    SignalSpy {
        id: toastSpy
        target: Toast
        signalName: "requested"
    }

    TestCase {
        name: "CreateFolder"
        when: windowShown

        readonly property var presets: ["#ff00bcd4", "#fff44336", "#ff4caf50", "#ffffc107", "#ff3f51b5",
                                        "#ffffeb3b", "#ff9c27b0"]

        function openPage(properties) {
            tryCompare(ThemeProvider, "isLoaded", true)
            tryCompare(BookmarkProvider, "isLoading", false)
            const page = createTemporaryObject(pageComponent, root, properties || {})
            verify(page)
            tryVerify(() => findChild(page, "folderSave") !== null)
            return page
        }

        function field(page, name) {
            return findChild(page, name + "_field")
        }

        // Types into a field as a person does, replacing what is there.
        // Types the text over the field's, or after it when `append` is set.
        function typeInto(page, name: string, text: string, append: bool) {
            const f = field(page, name)
            f.forceActiveFocus()
            if (append) {
                f.cursorPosition = f.text.length
            } else {
                f.selectAll()
                keyClick(Qt.Key_Delete)
            }
            for (const ch of text)
                keyClick(ch)
        }

        function folderNamed(name) {
            for (const f of BookmarkProvider.folders)
                if (f.name === name)
                    return f
            return null
        }

        function addFolder(name, colorHex, items) {
            let done = false
            helper.ops.importText(JSON.stringify([{ name: name, color_hex: colorHex, items: items }]), () => { done = true })
            tryVerify(() => done && folderNamed(name) !== null, 5000)
            return folderNamed(name)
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
        }

        // Create mode: the title, an empty name, one preset lit with its text in the HEX field,
        // "CREATE" and no delete button.
        function test_createMode() {
            const page = openPage()
            const state = page.pageState
            compare(page.title, "নতুন ফোল্ডার তৈরি")
            compare(findChild(page, "editorTitle").text, "নতুন ফোল্ডার তৈরি")
            compare(field(page, "folderName").text, "")
            verify(state.selectedIndex >= 0 && state.selectedIndex < 7)
            compare(field(page, "folderHex").text, presets[state.selectedIndex])
            for (let i = 0; i < 7; ++i)
                compare(findChild(page, "folderColor_" + i).highlighted, i === state.selectedIndex)
            compare(findChild(page, "folderSave").titleText, "CREATE")
            verify(!findChild(page, "folderDelete").visible)

            // A preset's button lights it and writes its text.
            const other = (state.selectedIndex + 1) % 7
            mouseClick(findChild(page, "folderColor_" + other))
            compare(state.selectedIndex, other)
            compare(field(page, "folderHex").text, presets[other])
        }

        function test_hexField_data() {
            return [
                { tag: "#00BCD4 selects cyan", text: "#00BCD4", index: 0, color: "#ff00bcd4" },
                { tag: "00bcd4 as well", text: "00bcd4", index: 0, color: "#ff00bcd4" },
                { tag: "#FFF is opaque white", text: "#FFF", index: -1, color: "#ffffffff" },
                { tag: "abc is the shorthand", text: "abc", index: -1, color: "#ffaabbcc" },
                { tag: "eight digits with alpha", text: "#80ff0000", index: -1, color: "#80ff0000" },
                // Typed after the preset's text: emptying the field first would draw a random preset.
                { tag: "not hexadecimal keeps the colour", text: "zz", append: true, index: 3, color: "#ffffc107" },
            ]
        }
        // Typed texts select their colour (and light a matching preset); the field keeps what
        // was typed. Each case starts from the amber preset.
        function test_hexField(data) {
            const page = openPage()
            const state = page.pageState
            mouseClick(findChild(page, "folderColor_3"))
            typeInto(page, "folderHex", data.text, data.append)
            compare(state.selectedIndex, data.index)
            compare(state.selectedColor.toString(), Qt.color(data.color).toString())
            compare(field(page, "folderHex").text, data.append ? presets[3] + data.text : data.text)
        }

        function test_hexFieldMarksWhatIsNoColour_data() {
            return [
                { tag: "#RRGGBB", text: "#4CAF50", error: false },
                { tag: "RRGGBB", text: "4caf50", error: false },
                { tag: "#RGB", text: "#abc", error: false },
                { tag: "#AARRGGBB", text: "#804caf50", error: false },
                { tag: "a word", text: "green", error: true },
                { tag: "a hash alone", text: "#", error: true },
                { tag: "a blank inside", text: "#4caf 50", error: true },
                { tag: "a sign", text: "#-4caf50", error: true },
                { tag: "letters past f", text: "#ggg", error: true },
            ]
        }
        // A text that is no colour is marked at the field, in words under it, and nothing is
        // saved, by the button (disabled) or by Enter; a colour saves as typed. Mending the
        // text lets the folder be saved.
        function test_hexFieldMarksWhatIsNoColour(data) {
            const page = openPage()
            const hex = findChild(page, "folderHex")
            const save = findChild(page, "folderSave")
            typeInto(page, "folderName", "Hex " + data.tag)
            typeInto(page, "folderHex", data.text)
            compare(page.pageState.hexError !== "", data.error)
            compare(hex.errorText, page.pageState.hexError)
            compare(findChild(page, "folderHex_error").visible, data.error)
            compare(save.enabled, !data.error)
            toastSpy.clear()
            if (data.error) {
                mouseClick(save)
                keyClick(Qt.Key_Return)
                tryCompare(toastSpy, "count", 1)
                compare(toastSpy.signalArguments[0][0], page.pageState.hexError)
                wait(50)
                compare(folderNamed("Hex " + data.tag), null)
                typeInto(page, "folderHex", "#9c27b0")
                compare(page.pageState.hexError, "")
                verify(!findChild(page, "folderHex_error").visible)
                verify(save.enabled)
            }
            mouseClick(save)
            tryVerify(() => folderNamed("Hex " + data.tag) !== null, 5000)
            compare(folderNamed("Hex " + data.tag).color.toString(),
                    page.pageState.selectedColor.toString())
        }

        // Emptying the field selects a random preset and leaves the field empty.
        function test_hexFieldEmptied() {
            const page = openPage()
            typeInto(page, "folderHex", "#123456")
            compare(page.pageState.selectedIndex, -1)
            typeInto(page, "folderHex", "")
            verify(page.pageState.selectedIndex >= 0)
            compare(field(page, "folderHex").text, "")
        }

        // An empty name toasts and stores nothing; a name of blanks is saved as typed, with the
        // typed colour (#FFF as white), open.
        function test_saveNames() {
            const page = openPage()
            mouseClick(findChild(page, "folderSave"))
            compare(toastSpy.count, 1)
            compare(toastSpy.signalArguments[0][0], "Enter a folder name!")
            wait(50)
            compare(BookmarkProvider.folders.length, 0)

            typeInto(page, "folderName", "  ")
            typeInto(page, "folderHex", "#FFF")
            mouseClick(findChild(page, "folderSave"))
            tryVerify(() => folderNamed("  ") !== null, 5000)
            const folder = folderNamed("  ")
            compare(folder.color.toString(), Qt.color("#ffffffff").toString())
            compare(folder.isExpanded, true)
        }

        // Enter in the name field saves.
        function test_enterSaves() {
            const page = openPage()
            typeInto(page, "folderName", "Keyed")
            keyClick(Qt.Key_Return)
            tryVerify(() => folderNamed("Keyed") !== null, 5000)
        }

        // Edit mode shows the folder; saving a new name (another folder's) and colour keeps its
        // open state and its items.
        function test_editKeepsStateAndItems() {
            addFolder("Other", "#ff3f51b5", [])
            const folder = addFolder("Mine", "#fff44336", [5, 6])
            verify(folder.items.length === 0, "closed folders are listed without items")
            const page = openPage({ folder: folder })
            compare(page.title, "এডিটঃ \"Mine\" ফোল্ডার")
            compare(field(page, "folderName").text, "Mine")
            compare(field(page, "folderHex").text, "#fff44336")
            compare(page.pageState.selectedIndex, 1)
            compare(findChild(page, "folderSave").titleText, "UPDATE")
            verify(findChild(page, "folderDelete").visible)

            typeInto(page, "folderName", "Other")
            mouseClick(findChild(page, "folderColor_2"))
            mouseClick(findChild(page, "folderSave"))
            tryVerify(() => BookmarkProvider.folders.filter(f => f.name === "Other").length === 2, 5000)
            const edited = BookmarkProvider.folders.filter(f => f.id === folder.id)[0]
            compare(edited.isExpanded, false)
            compare(edited.color.toString(), Qt.color("#ff4caf50").toString())
            // The items are still there: opening the folder lists them.
            let opened = false
            helper.ops.toggleExpand(edited, () => { opened = true })
            tryVerify(() => opened && BookmarkProvider.folders.filter(f => f.id === folder.id)[0].items.length
                      === folder.items.length + 2, 5000)
        }

        // Delete asks with the stored name; Yes deletes the folder and its items.
        function test_deleteFromEditor() {
            const folder = addFolder("Gone", "#ff9c27b0", [5])
            const page = openPage({ folder: folder })
            typeInto(page, "folderName", "Typed")
            mouseClick(findChild(page, "folderDelete"))
            const dialog = page.deleteDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "ডিলিট?")
            compare(dialog.message, "আপনি কি নিশ্চিত যে \"Gone\" ফোল্ডার ডিলিট করে দিবেন?")
            mouseClick(findChild(dialog.footer, "confirmYes"))
            tryCompare(dialog, "visible", false, 5000)
            tryVerify(() => folderNamed("Gone") === null, 5000)
        }
    }
}
