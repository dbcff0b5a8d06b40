pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The settings screen on the test home: its rows, the choice dialogs, the switches, the size
// steps and the fetch, and how the content size reaches what is drawn.
Item {
    id: root
    width: 600
    height: 900

    Component {
        id: pageComponent
        PageSettings {
            width: 600
            height: 900
        }
    }
    Component {
        id: bodyComponent
        ContentRich {
            wrapMode: Text.NoWrap
            blockText: "<p>আমার সোনার বাংলা, আমি তোমায় ভালোবাসি।</p>"
        }
    }
    Component {
        id: excerptComponent
        GetText {
            wrapMode: Text.NoWrap
            fontFamily: ThemeProvider.userContentFont
            fontSize: ThemeProvider.fontSize
            text: "আমার সোনার বাংলা, আমি তোমায় ভালোবাসি।"
        }
    }
    PageMarksState {
        id: marksState
    }
    SignalSpy {
        id: toastSpy
        target: Toast
        signalName: "requested"
    }

    TestCase {
        name: "Settings"
        when: windowShown

        function openPage() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            tryCompare(page.pageState, "hasTheme", true)
            tryVerify(() => findChild(page, "settingsFetch") !== null)
            return page
        }

        function useTheme(name: string) {
            ThemeProvider.changeTheme(name)
            tryCompare(ThemeProvider, "theme", name)
        }

        function useSize(size: real) {
            ThemeProvider.changeFontSize(size)
            tryCompare(ThemeProvider, "fontSize", size)
        }

        function tap(page, name: string) {
            const item = findChild(page, name)
            verify(item, name)
            mouseClick(item)
        }

        function cleanup() {
            toastSpy.clear()
        }

        // The seven rows in their order, each showing what is stored.
        function test_rows() {
            useTheme("DARK")
            const page = openPage()
            const names = ["settingsTheme", "settingsAppFont", "settingsContentFont", "settingsLoadImage",
                           "settingsShuffleFirst", "settingsFontSize", "settingsFetch"]
            const titles = ["থিম", "ইন্টারফেইস ফন্ট", "কন্টেন্ট ফন্ট", "লোড ইমেজ", "Shuffle Page First",
                            "ফন্ট সাইজ", "Fetch New Contents"]
            let lastY = -1
            for (let i = 0; i < names.length; ++i) {
                const row = findChild(page, names[i])
                verify(row.visible, names[i])
                compare(row.titleText, titles[i])
                const y = row.mapToItem(page, 0, 0).y
                verify(y > lastY, names[i] + " below the row before")
                lastY = y
            }
            compare(findChild(page, "settingsThemeValue").text, "DARK")
            compare(findChild(page, "settingsAppFontValue").text, ThemeProvider.appFont)
            compare(findChild(page, "settingsContentFontValue").text, ThemeProvider.userContentFont)
        }

        function test_themeDialog_data() {
            return [
                { tag: "AUTO", theme: "AUTO", note: true },
                { tag: "DARK", theme: "DARK", note: false },
            ]
        }
        // All seven choices in order, the current one filled; the note only for AUTO. Escape
        // closes the dialog and leaves the screen open.
        function test_themeDialog(data) {
            useTheme(data.theme)
            const page = openPage()
            tap(page, "settingsTheme")
            const dialog = page.optionsDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.options, ["SYSTEM", "LIGHT", "DARK", "DARK 2.0", "DARK BLUE", "DARK BLUE 2.0", "AUTO"])
            for (const name of dialog.options) {
                const chip = findChild(dialog.contentItem, "option_" + name)
                verify(chip, name)
                const current = name === data.theme
                compare(Qt.colorEqual(chip.color, ThemeProvider.col.accent), current, name)
                compare(chip.hasBorder, !current, name)
                compare(Qt.colorEqual(findChild(chip, "optionText").color,
                                      current ? ThemeProvider.col.textOnAccent : ThemeProvider.col.text), true, name)
            }
            const note = findChild(dialog.contentItem, "optionsNote")
            compare(note.visible, data.note)
            if (data.note)
                compare(note.text, "Auto: changes theme to dark-blue or light according to system time.\n\n"
                        + "5PM to 7AM -> DARK BLUE\n\n7:01AM to 4:59PM -> LIGHT\n")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }

        // A choice is stored and applied before the dialog closes and the row shows it; the
        // content font reaches item bodies and titles at once, the interface font stays.
        function test_contentFontGalada() {
            const page = openPage()
            const appFont = ThemeProvider.appFont
            const body = createTemporaryObject(bodyComponent, root)
            tap(page, "settingsContentFont")
            const dialog = page.optionsDialog
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.contentItem, "option_Galada"))
            tryCompare(dialog, "visible", false)
            compare(ThemeProvider.userContentFont, "Galada")
            tryCompare(findChild(page, "settingsContentFontValue"), "text", "Galada")
            compare(page.pageState.reload, false)
            compare(body.font.family, "Galada")
            verify(ThemeProvider.htmlStyleSheet.indexOf("font-family: 'Galada'") >= 0)
            compare(ThemeProvider.appFont, appFont)
            compare(findChild(page, "settingsAppFontValue").text, appFont)

            ThemeProvider.changeContentFont("NotoSans")
            tryCompare(ThemeProvider, "userContentFont", "NotoSans")
        }

        // 18 → 18.25 → 17.50, shown with two decimals and applied by the provider.
        function test_fontSizeSteps() {
            useSize(18)
            const page = openPage()
            const shown = findChild(page, "settingsFontSizeValue")
            compare(shown.text, "18.00")
            tap(page, "settingsFontSizePlus")
            compare(shown.text, "18.25")
            tryCompare(ThemeProvider, "fontSize", 18.25)
            for (let i = 0; i < 3; ++i)
                tap(page, "settingsFontSizeMinus")
            compare(shown.text, "17.50")
            tryCompare(ThemeProvider, "fontSize", 17.5)
            useSize(18)
        }

        // The size stops at the provider's bounds, on screen as in the store.
        function test_fontSizeBounds() {
            useSize(ThemeProvider.boundedFontSize(0) + 0.25)
            const page = openPage()
            const shown = findChild(page, "settingsFontSizeValue")
            tap(page, "settingsFontSizeMinus")
            tap(page, "settingsFontSizeMinus")
            compare(shown.text, ThemeProvider.boundedFontSize(0).toFixed(2))
            tryCompare(ThemeProvider, "fontSize", ThemeProvider.boundedFontSize(0))
            useSize(18)
        }

        function test_switches_data() {
            return [
                { tag: "images", row: "settingsLoadImageSwitch", key: "load_image", provider: "isLoadImage" },
                { tag: "shuffle", row: "settingsShuffleFirstSwitch", key: "is_shuffle_first",
                  provider: "isShufflePageFirst" },
            ]
        }
        // Flipped and back again: the switch, the screen and the provider follow the stored
        // value. Other tests of this run may have left either value stored.
        function test_switches(data) {
            const page = openPage()
            const sw = findChild(page, data.row)
            const start = ThemeProvider[data.provider]
            compare(sw.checked, start)
            mouseClick(sw)
            tryCompare(page.pageState.values, data.key, !start)
            compare(sw.checked, !start)
            tryCompare(ThemeProvider, data.provider, !start)
            mouseClick(sw)
            tryCompare(sw, "checked", start)
            tryCompare(ThemeProvider, data.provider, start)
        }

        // The start-up switch is stored: a screen made afterwards reads it back.
        function test_openLastSwitchIsStored() {
            let page = openPage()
            const start = page.pageState.values.open_last_at_start
            const sw = findChild(page, "settingsOpenLastSwitch")
            compare(sw.checked, start)
            compare(findChild(page, "settingsOpenLast").titleText, "শুরুতে শেষ পড়া কনটেন্টটি খুলুন")
            mouseClick(sw)
            tryCompare(page.pageState.values, "open_last_at_start", !start)
            compare(sw.checked, !start)
            page.destroy()
            page = openPage()
            compare(page.pageState.values.open_last_at_start, !start)
            tap(page, "settingsOpenLast")
            tryCompare(page.pageState.values, "open_last_at_start", start)
        }

        // Clearing the reading history asks first: No keeps it, Yes clears it and says so.
        function test_clearReadingHistory() {
            ReadingLog.opened(6)
            ReadingLog.opened(9)
            const page = openPage()
            const dialog = page.clearHistoryDialog
            tap(page, "settingsClearHistory")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "confirmNo"))
            tryCompare(dialog, "visible", false)
            verify(ReadingLog.count >= 2)
            compare(toastSpy.count, 0)

            tap(page, "settingsClearHistory")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "confirmYes"))
            tryCompare(ReadingLog, "count", 0)
            compare(toastSpy.count, 1)
            compare(toastSpy.signalArguments[0][0], "Reading history cleared.")
        }

        // Clearing the highlights and notes asks first: No keeps them, Yes clears them and says so.
        function test_clearMarks() {
            tryCompare(MarkStore, "loaded", true, 10000)
            const added = marksState.importText(JSON.stringify({ format: "velmora-marks", version: 1, marks: [
                { post_id: 6, colour: "blue", created: 1, changed: 1, block: 0, start: 0, end: 4, quote: "আমার" }] }))
            verify(MarkStore.count >= 1, added)
            toastSpy.clear()
            const page = openPage()
            const tile = findChild(page, "settingsClearMarks")
            compare(tile.titleText, "হাইলাইট ও নোট মুছে ফেলুন")
            tap(page, "settingsClearMarks")
            tryCompare(tile.dialog, "opened", true)
            mouseClick(findChild(tile.dialog.footer, "confirmNo"))
            tryCompare(tile.dialog, "visible", false)
            verify(MarkStore.count >= 1)
            compare(toastSpy.count, 0)

            tap(page, "settingsClearMarks")
            tryCompare(tile.dialog, "opened", true)
            mouseClick(findChild(tile.dialog.footer, "confirmYes"))
            tryCompare(MarkStore, "count", 0)
            compare(toastSpy.count, 1)
            compare(toastSpy.signalArguments[0][0], "হাইলাইট ও নোট মুছে ফেলা হয়েছে।")
        }

        // The voice row lists the engine's Bengali voices in the options dialog, the chosen one
        // filled; a choice closes the dialog, shows in the row and is there on the next opening.
        function test_readAloudVoice() {
            let page = openPage()
            let tile = findChild(page, "settingsReadAloudVoice")
            compare(tile.titleText, "পড়ে শোনানোর কণ্ঠ")
            verify(tile.mapToItem(page, 0, 0).y > findChild(page, "settingsFontSize").mapToItem(page, 0, 0).y)
            TestSupport.useFakeVoices(tile.readAloud, ["Bengali", "Bengali+Adam"])
            tryVerify(() => tile.readAloud.voiceId !== "")
            tile.readAloud.voiceId = "bn_BD/Bengali"
            tryCompare(findChild(page, "settingsReadAloudVoiceValue"), "text", "Bengali")
            compare(tile.subtitle, "")
            tap(page, "settingsReadAloudVoice")
            tryCompare(tile.dialog, "opened", true)
            compare(tile.dialog.options, ["Bengali", "Bengali+Adam"])
            verify(Qt.colorEqual(findChild(tile.dialog.contentItem, "option_Bengali").color, ThemeProvider.col.accent))
            mouseClick(findChild(tile.dialog.contentItem, "option_Bengali+Adam"))
            tryCompare(tile.dialog, "visible", false)
            compare(tile.readAloud.voiceId, "bn_BD/Bengali+Adam")
            tryCompare(findChild(page, "settingsReadAloudVoiceValue"), "text", "Bengali+Adam")
            page.destroy()

            page = openPage()
            tile = findChild(page, "settingsReadAloudVoice")
            TestSupport.useFakeVoices(tile.readAloud, ["Bengali", "Bengali+Adam"])
            tryCompare(findChild(page, "settingsReadAloudVoiceValue"), "text", "Bengali+Adam")
        }

        // Without a Bengali voice the row names the package to install and is no control.
        function test_readAloudWithoutVoice() {
            const page = openPage()
            const tile = findChild(page, "settingsReadAloudVoice")
            TestSupport.useFakeVoices(tile.readAloud, [])
            tryVerify(() => tile.subtitle.indexOf("speech-dispatcher-espeak-ng") >= 0)
            compare(tile.subtitle, tile.readAloud.message)
            compare(tile.interactive, false)
            tryVerify(() => findChild(page, "settingsReadAloudVoiceValue") === null)
            tap(page, "settingsReadAloudVoice")
            compare(tile.dialog.visible, false)
        }

        // Without a network the loading dialog opens, closes, and the fetch's own message is
        // the one told.
        function test_fetchWithoutNetwork() {
            const page = openPage()
            const dialog = page.fetchDialog
            tap(page, "settingsFetch")
            compare(page.pageState.fetching, true)
            verify(dialog.visible)
            tryCompare(page.pageState, "fetching", false, 20000)
            tryCompare(dialog, "visible", false)
            tryCompare(toastSpy, "count", 1)
            compare(toastSpy.signalArguments[0][0], "No internet connection!")
        }

        // A slow site: the dialog says what it waits for, Escape ends the wait while the
        // fetch goes on and still tells its outcome, and a second tap shows the wait again;
        // the button ends it too.
        function test_slowFetchCanBeLeft() {
            verify(TestSupport.startApiServer(["--delay-ms", "3000"]))
            try {
                const page = openPage()
                const dialog = page.fetchDialog
                tap(page, "settingsFetch")
                tryCompare(dialog, "opened", true)
                verify(findChild(dialog.contentItem, "fetchDialogText").text.indexOf("নতুন কনটেন্ট") >= 0)
                keyClick(Qt.Key_Escape)
                tryCompare(dialog, "visible", false)
                verify(page.pageState.fetching, "the fetch goes on")
                tap(page, "settingsFetch")
                tryCompare(dialog, "opened", true)
                mouseClick(findChild(dialog.contentItem, "fetchDialogClose"))
                tryCompare(dialog, "visible", false)
                tryCompare(page.pageState, "fetching", false, 20000)
                verify(!dialog.visible)
                tryVerify(() => toastSpy.count > 0, 5000)
            } finally {
                TestSupport.stopApiServer()
            }
        }

        // The content size as drawn: item bodies and card excerpts agree at every step (a
        // fractional size once dropped the body to the renderer's default size), and what is
        // drawn never shrinks and grows with every whole pixel: Qt's font engine draws whole
        // pixel sizes, so four steps of 0.25 share one.
        function test_sizeStepsAsDrawn() {
            const body = createTemporaryObject(bodyComponent, root)
            const excerpt = createTemporaryObject(excerptComponent, root)
            let last = null
            let unchanged = 0
            for (let size = 16; size <= 20; size += 0.25) {
                useSize(size)
                wait(50)
                const drawn = { body: body.contentWidth, excerpt: excerpt.contentWidth }
                fuzzyCompare(drawn.body, drawn.excerpt, 0.01, "size " + size)
                if (last !== null) {
                    verify(drawn.body >= last.body, "size " + size)
                    unchanged = drawn.body === last.body ? unchanged + 1 : 0
                    verify(unchanged < 4, "size " + size + " draws as " + (size - 1))
                }
                last = drawn
            }
            useSize(18)
        }
    }
}
