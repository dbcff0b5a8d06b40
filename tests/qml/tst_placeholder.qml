import QtQuick
import QtQuick.Controls
import QtTest
import Velmora

// The stand-in screen: titled by its route, with a back button that leaves it.
Item {
    id: root
    width: 500
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    TestCase {
        name: "PagePlaceholder"
        when: windowShown

        function test_backLeavesTheScreen() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const page = stack.push(Qt.resolvedUrl("qrc:/Velmora/page/PagePlaceholder.qml"), { routeName: "/lists" }, StackView.Immediate)
            compare(page.title, "/lists")
            tryVerify(() => page.bodyItem !== null)
            verify(findChild(page.bodyItem, "placeholderText").text.indexOf("This screen is not built yet.") >= 0)
            const back = findChild(page.header, "appBarBack")
            verify(back.visible)
            mouseClick(back)
            tryCompare(stack, "depth", 1)
        }
    }
}
