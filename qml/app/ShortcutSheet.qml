pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Every key of the application with what it does, in a bottom sheet; F1 or "?" opens it.
BottomSheet {
    id: root

    // Each entry: the keys as shown, and what they do.
    readonly property var entries: [
        { keys: qsTr("Esc, Alt+Left, mouse Back"), what: qsTr("Back to the previous screen; closes a dialog or sheet first") },
        { keys: qsTr("Alt+Home"), what: qsTr("হোম স্ক্রিনে ফিরুন") },
        { keys: qsTr("Ctrl+F"), what: qsTr("Search") },
        { keys: qsTr("Ctrl+K"), what: qsTr("সাইটে খুঁজুন (সব জায়গায়, পাঠেও)") },
        { keys: qsTr("Ctrl+F, /"), what: qsTr("এই লেখায় খুঁজুন (পাঠে)") },
        { keys: qsTr("Enter, F3, Shift+Enter, Shift+F3"), what: qsTr("পরের বা আগের মিল (লেখায় খোঁজা)") },
        { keys: qsTr("Ctrl+A, Ctrl+C"), what: qsTr("পুরো লেখা বাছাই, বাছাই করা অংশ কপি (পাঠে)") },
        { keys: qsTr("Ctrl+P"), what: qsTr("PDF হিসেবে সংরক্ষণ (পাঠে)") },
        { keys: qsTr("Ctrl+wheel"), what: qsTr("লেখা বড় বা ছোট (পাঠে)") },
        { keys: qsTr("Ctrl+Plus, Ctrl+Minus"), what: qsTr("Larger or smaller text") },
        { keys: qsTr("Ctrl+0"), what: qsTr("Text of the default size") },
        { keys: qsTr("Up, Down"), what: qsTr("Scroll by a line") },
        { keys: qsTr("Page Up, Page Down, Shift+Space, Space"), what: qsTr("Scroll by a screen") },
        { keys: qsTr("Home, End"), what: qsTr("To the top or the bottom") },
        { keys: qsTr("Left, Right"), what: qsTr("Previous or next item (reader)") },
        { keys: qsTr("Ctrl+D"), what: qsTr("Add to a bookmark folder (reader)") },
        { keys: qsTr("Menu, Shift+F10, right button"), what: qsTr("Actions of a card, folder or saved item") },
        { keys: qsTr("Tab, Shift+Tab"), what: qsTr("Move between buttons and fields") },
        { keys: qsTr("Tab, Enter (reader)"), what: qsTr("লেখার লিংকে লিংকে যান, লিংক খুলুন") },
        { keys: qsTr("Enter, Space"), what: qsTr("Press the focused button or card") },
        { keys: qsTr("F1, ?"), what: qsTr("This list of keys") }
    ]

    objectName: "shortcutSheet"
    margin: 20

    GetText {
        objectName: "shortcutSheetTitle"
        width: parent.width
        bottomPadding: 10
        text: qsTr("Keyboard shortcuts")
        tag: "h4"
        weight: Font.DemiBold
    }

    Repeater {
        model: root.entries

        Row {
            id: entryRow
            required property var modelData

            objectName: "shortcutEntry"
            width: parent ? parent.width : 0
            spacing: 16

            GetText {
                objectName: "shortcutKeys"
                width: Math.min(entryRow.width * 0.4, 260)
                topPadding: 4
                bottomPadding: 4
                text: entryRow.modelData.keys
                tag: "p2"
                weight: Font.DemiBold
            }
            GetText {
                width: entryRow.width - 16 - Math.min(entryRow.width * 0.4, 260)
                topPadding: 4
                bottomPadding: 4
                text: entryRow.modelData.what
                tag: "p2"
            }
        }
    }
}
