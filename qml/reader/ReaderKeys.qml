pragma ComponentBehavior: Bound
import QtQuick

// The reader's own keys: the bookmark sheet, find in the item, reading aloud, saving as PDF and
// the steps to the previous and next item.
Item {
    id: keys

    // The reader (a PageSingle; untyped, as the reader names itself by its base type).
    required property var page

    Shortcut {
        sequence: "Ctrl+D"
        enabled: keys.page.isActive && keys.page.pageState.hasPost && !keys.page.bookmarkSheet.visible
        onActivated: keys.page.bookmarkSheet.open()
    }
    // Qt 6.4's qmllint cannot look up QtQuick's StandardKey.
    Shortcut {
        sequences: ["Ctrl+F", StandardKey.Find] // qmllint disable unqualified
        enabled: keys.page.isActive && keys.page.pageState.hasPost
        onActivated: keys.page.openFind()
        onActivatedAmbiguously: keys.page.openFind()
    }
    // "/" is typed text while a field has the focus.
    Shortcut {
        sequence: "/"
        enabled: keys.page.isActive && keys.page.pageState.hasPost && !(keys.page.Window.activeFocusItem instanceof TextInput)
                 && !(keys.page.Window.activeFocusItem instanceof TextEdit)
        onActivated: keys.page.openFind()
    }
    Shortcut {
        sequence: "Ctrl+Shift+S"
        enabled: keys.page.isActive && keys.page.pageState.hasPost
        onActivated: keys.page.readAloud()
    }
    Shortcut {
        sequence: "F3"
        enabled: keys.page.isActive && (keys.page.findBar?.visible ?? false)
        onActivated: keys.page.findBar.step(true)
    }
    Shortcut {
        sequence: "Shift+F3"
        enabled: keys.page.isActive && (keys.page.findBar?.visible ?? false)
        onActivated: keys.page.findBar.step(false)
    }
    Shortcut {
        sequences: ["Ctrl+P", StandardKey.Print] // qmllint disable unqualified
        enabled: keys.page.isActive && keys.page.pageState.hasPost
        onActivated: keys.page.savePdf()
        onActivatedAmbiguously: keys.page.savePdf()
    }
    // Also before the neighbour is known: the step waits for its answer.
    Shortcut {
        sequence: "Left"
        enabled: keys.page.isCurrent && (keys.page.pageState.hasPrev || !keys.page.pageState.prevKnown) && keys.page.pageState.hasPost && !keys.page.bookmarkSheet.visible
        onActivated: keys.page.openPrev()
    }
    Shortcut {
        sequence: "Right"
        enabled: keys.page.isCurrent && (keys.page.pageState.hasNext || !keys.page.pageState.nextKnown) && keys.page.pageState.hasPost && !keys.page.bookmarkSheet.visible
        onActivated: keys.page.openNext()
    }
}
