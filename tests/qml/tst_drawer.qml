pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora

// The navigation drawer: its entries, the highlight of the current post type and its taps.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: drawerComponent
        AppDrawer {}
    }
    SignalSpy {
        id: snackSpy
        target: Util
        signalName: "snackRequested"
    }

    TestCase {
        name: "AppDrawer"
        when: windowShown

        function openDrawer(postType) {
            tryCompare(ThemeProvider, "isLoaded", true)
            const drawer = createTemporaryObject(drawerComponent, root, { postType: postType })
            drawer.open()
            tryCompare(drawer, "opened", true)
            return drawer
        }

        function entries(drawer) {
            const list = []
            for (let i = 0; i < drawer.entries.count; ++i)
                list.push(drawer.entries.itemAt(i))
            return list
        }

        function test_layout() {
            const drawer = openDrawer("post")
            const all = entries(drawer)
            compare(all.length, Site.navItems.length)
            compare(all.filter(e => e.isDivider).length, 2)
            compare(all.filter(e => !e.isDivider).length, 16)
            verify(findChild(drawer.contentItem, "drawerDivider"))
            compare(findChild(drawer.contentItem, "drawerVersion").text, "App Version: 1.1.9 & Build: 21")
        }

        function test_highlight_data() {
            return [
                { tag: "poster", postType: "poster", highlighted: ["poster"] },
                { tag: "unknown type", postType: "no-such-type", highlighted: [] },
            ]
        }

        function test_highlight(data) {
            const drawer = openDrawer(data.postType)
            const lit = entries(drawer).filter(e => e.highlighted).map(e => e.item.slug)
            compare(lit, data.highlighted)
            for (const entry of entries(drawer)) {
                if (entry.isDivider)
                    continue
                if (entry.highlighted)
                    tryCompare(entry.tile, "color", ThemeProvider.col.accent)
                else
                    verify(Qt.colorEqual(entry.tile.color, "transparent"), entry.item.slug)
            }
        }

        function test_archiveTap() {
            const drawer = openDrawer("post")
            const spy = createTemporaryObject(spyComponent, root, { target: drawer })
            mouseClick(findChild(drawer.contentItem, "drawerEntry_poster"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "poster")
            tryCompare(drawer, "opened", false)
        }

        function test_dividerTapDoesNothing() {
            const drawer = openDrawer("post")
            const spy = createTemporaryObject(spyComponent, root, { target: drawer })
            const divider = entries(drawer).find(e => e.isDivider)
            mouseClick(divider, divider.width / 2, 0)
            verify(drawer.opened)
            compare(spy.count, 0)
        }

        function test_shareCopiesAppLink() {
            const drawer = openDrawer("post")
            snackSpy.clear()
            mouseClick(findChild(drawer.contentItem, "drawerEntry_share"))
            tryCompare(snackSpy, "count", 1)
            compare(snackSpy.signalArguments[0][0], "App link is copied to clipboard, you can paste now!")
            tryCompare(drawer, "opened", false)
        }

        // The reading history, after the site's entries, opens its screen.
        function test_historyEntry() {
            const drawer = openDrawer("post")
            const entry = findChild(drawer.contentItem, "drawerHistory")
            compare(entry.title, "পড়ার ইতিহাস")
            const spy = createTemporaryObject(spyComponent, root, { target: XRoute, signalName: "navigate" })
            entry.reveal()
            mouseClick(entry)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "/history")
            tryCompare(drawer, "opened", false)
        }

        Component {
            id: spyComponent
            SignalSpy {
                signalName: "archiveTap"
            }
        }
    }
}
