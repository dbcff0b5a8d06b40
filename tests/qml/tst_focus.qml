pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// Keyboard use of the home and settings screens: Tab and Shift+Tab visit every control once,
// in reading order, and nothing else; the focus outline shows for keyboard focus only; Enter,
// Return and Space activate what has the focus.
Item {
    id: root
    width: 600
    height: 900

    Component {
        id: homeComponent
        MyHomePage {
            width: root.width
            height: root.height
        }
    }
    Component {
        id: settingsComponent
        PageSettings {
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
        name: "Focus"
        when: windowShown

        function openHome(): MyHomePage {
            tryCompare(ThemeProvider, "isLoaded", true)
            const page = createTemporaryObject(homeComponent, root) as MyHomePage
            verify(page)
            tryVerify(() => !page.pageState.loading && page.bodyItem !== null, 10000)
            tryVerify(() => findChild(page.bodyItem, "cardInk") !== null)
            return page
        }

        function openSettings(): PageSettings {
            tryCompare(ThemeProvider, "isLoaded", true)
            const page = createTemporaryObject(settingsComponent, root) as PageSettings
            verify(page)
            tryCompare(page.pageState, "hasTheme", true)
            tryVerify(() => findChild(page, "settingsFetch") !== null)
            return page
        }

        // The control of a named item: the item itself or its first button inside.
        function control(item: Item): AbstractButton {
            const button = item as AbstractButton
            if (button)
                return button
            for (let i = 0; i < item.children.length; ++i) {
                const found = control(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        // The object name of a focus stop: its own, or that of the nearest named ancestor.
        function nameOf(item: Item): string {
            for (let at = item; at; at = at.parent)
                if (at.objectName !== "")
                    return at.objectName
            return ""
        }

        // The focus stops met by pressing `key` (with `modifiers`) from the screen's start
        // until the first one comes round again; each a button with its focus outline drawn.
        function stops(key: int, modifiers: int): list<Item> {
            root.forceActiveFocus()
            const met = []
            for (let i = 0; i < 200; ++i) {
                keyClick(key, modifiers)
                const item = root.Window.activeFocusItem
                if (met.length > 0 && item === met[0])
                    return met
                const button = item as AbstractButton
                verify(button !== null, "a stop on a non-interactive item: " + nameOf(item) + " " + item)
                verify(button.visualFocus, nameOf(item))
                verify(findChild(button, "focusRing").visible, "the outline of " + nameOf(item))
                met.push(item)
            }
            fail("the focus never came round")
            return met
        }

        // Every stop a control a keyboard user can act on, shown and named.
        function checkStops(met: list<Item>) {
            for (const item of met) {
                const button = item as AbstractButton
                verify(button.enabled && button.visible, nameOf(item))
                verify(button.Accessible.name !== "", "a stop without a name: " + nameOf(item))
            }
        }

        function checkBackwards(forwards: list<Item>) {
            const backwards = stops(Qt.Key_Tab, Qt.ShiftModifier)
            compare(backwards.length, forwards.length)
            // Backwards from the screen's start: the last stop first, then the rest in reverse.
            for (let i = 0; i < forwards.length; ++i)
                verify(backwards[i] === forwards[forwards.length - 1 - i], "step " + i + ": " + nameOf(backwards[i]))
        }

        // The app bar, the continue-reading card, then each card with its writer and id lines
        // in the archive's order, the pagination bar, the footer and the floating buttons.
        function test_homeTabOrder() {
            const page = openHome()
            ReadingLog.clear()
            ReadingLog.opened(page.pageState.archive.posts[2].ID)
            tryVerify(() => findChild(page.bodyItem, "continueCard") !== null
                      && findChild(page.bodyItem, "continueCard").visible)
            const met = stops(Qt.Key_Tab, Qt.NoModifier)
            checkStops(met)
            const names = met.map(nameOf)
            compare(names.slice(0, 5), ["appBarMenu", "appBarTitle_button", "btnSearch", "btnSettings", "continueCard"])
            compare(names.slice(-3), ["footerDomain_button", "floatingJump", "floatingBookmarks"])

            // The cards' stops, grouped by card, follow the archive.
            const posts = page.pageState.archive.posts
            const cardIds = []
            const inCard = ["cardInk_button", "uiAuthor_button", "uiPostId_button"]
            let i = 5
            for (; i < names.length && inCard.includes(names[i]); ++i) {
                let card = met[i]
                while (card && card.objectName !== "cardArchive")
                    card = card.parent
                verify(card, names[i])
                const id = card.post.ID
                if (cardIds.length === 0 || cardIds[cardIds.length - 1] !== id) {
                    compare(names[i], "cardInk_button", "a card is reached by its own stop first")
                    cardIds.push(id)
                }
            }
            compare(cardIds, posts.map(post => post.ID))

            // Then the page entries, in their order, up to the footer.
            const pages = page.pageState.archive.pages
            compare(names.slice(i, i + pages.length),
                    pages.map(p => "paginationButton_" + (p === -1 ? "gap" : p)))
            compare(i + pages.length, names.length - 3)

            checkBackwards(met)
            ReadingLog.clear()
        }

        // Top to bottom; the size row is no stop of its own, its two buttons are; the switches
        // are reached through their rows; the voice row is a stop when there is a voice.
        function test_settingsTabOrder() {
            const page = openSettings()
            TestSupport.useFakeSpeech((findChild(page, "settingsReadAloudVoice") as ReadAloudVoiceTile).readAloud)
            const met = stops(Qt.Key_Tab, Qt.NoModifier)
            checkStops(met)
            compare(met.map(nameOf), ["appBarTitle_button", "settingsTheme", "settingsAppFont", "settingsContentFont",
                                      "settingsLoadImage", "settingsShuffleFirst", "settingsOpenLast",
                                      "settingsFontSizePlus_button", "settingsFontSizeMinus_button",
                                      "settingsReadAloudVoice", "settingsFetch", "settingsClearHistory",
                                      "settingsClearMarks"])
            checkBackwards(met)
        }

        // A stop reached by Tab far down the list is scrolled into view.
        function test_tabScrollsIntoView() {
            const page = openHome()
            const list = page.bodyItem as Flickable
            tryCompare(list, "contentY", 50)
            root.forceActiveFocus()
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            const footer = root.Window.activeFocusItem
            compare(nameOf(footer), "footerDomain_button")
            const y = footer.mapToItem(list, 0, 0).y
            verify(y >= 0 && y + footer.height <= list.height, "the footer is in view at " + y)
        }

        function test_ringOnlyForKeyboardFocus() {
            const page = openSettings()
            const tile = findChild(page, "settingsTheme").tile
            const ring = findChild(tile, "focusRing")
            verify(ring)
            tile.forceActiveFocus(Qt.MouseFocusReason)
            verify(tile.activeFocus)
            verify(!ring.visible, "a click shows no outline")
            root.forceActiveFocus()
            tile.forceActiveFocus(Qt.TabFocusReason)
            verify(ring.visible)
            compare(ring.border.width, 2)
        }

        function test_activation_data() {
            return [
                { tag: "card, Return", screen: "home", target: "cardInk_button", key: Qt.Key_Return, route: "/single" },
                { tag: "card, Space", screen: "home", target: "cardInk_button", key: Qt.Key_Space, route: "/single" },
                { tag: "search button, Enter", screen: "home", target: "btnSearch", key: Qt.Key_Enter, route: "/search" },
                { tag: "floating button, Space", screen: "home", target: "floatingBookmarks", key: Qt.Key_Space,
                  route: "/bookmarks" },
                { tag: "page chip, Return", screen: "home", target: "paginationButton_2", key: Qt.Key_Return,
                  page: 2 },
                { tag: "row, Return", screen: "settings", target: "settingsTheme", key: Qt.Key_Return,
                  dialog: true },
                { tag: "switch row, Space", screen: "settings", target: "settingsLoadImage", key: Qt.Key_Space,
                  provider: "isLoadImage" },
                { tag: "switch row, Enter", screen: "settings", target: "settingsShuffleFirst", key: Qt.Key_Enter,
                  provider: "isShufflePageFirst" },
                { tag: "size button, Return", screen: "settings", target: "settingsFontSizePlus_button",
                  key: Qt.Key_Return, step: 0.25 },
            ]
        }
        function test_activation(data) {
            navigateSpy.clear()
            const page = data.screen === "home" ? openHome() : openSettings()
            const named = findChild(page, data.target)
            verify(named, data.target)
            const target = control(named)
            verify(target, data.target)
            const flipped = data.provider ? ThemeProvider[data.provider] : false
            const size = ThemeProvider.fontSize
            target.forceActiveFocus(Qt.TabFocusReason)
            verify(target.visualFocus)
            keyClick(data.key)

            if (data.route) {
                tryCompare(navigateSpy, "count", 1)
                compare(navigateSpy.signalArguments[0][0].startsWith(data.route), true,
                        navigateSpy.signalArguments[0][0])
            } else if (data.page) {
                tryVerify(() => !page.pageState.loading && page.pageState.archive.currentPage === data.page, 10000)
            } else if (data.dialog) {
                tryCompare(page.optionsDialog, "opened", true)
                page.optionsDialog.close()
                tryCompare(page.optionsDialog, "visible", false)
            } else if (data.provider) {
                tryCompare(ThemeProvider, data.provider, !flipped)
                keyClick(data.key)
                tryCompare(ThemeProvider, data.provider, flipped)
            } else {
                tryCompare(ThemeProvider, "fontSize", size + data.step)
                ThemeProvider.changeFontSize(size)
                tryCompare(ThemeProvider, "fontSize", size)
            }
            // One activation, and nothing opened by the others.
            compare(navigateSpy.count, data.route ? 1 : 0)
        }
    }
}
