pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Every key of the application with what it does, in a bottom sheet; F1 or "?" opens it.
BottomSheet {
    id: root

    // Each entry: the keys as shown, and what they do.
    readonly property var entries: [
        { keys: qsTr("Esc, Alt+Left, মাউসের ব্যাক বাটন"), what: qsTr("আগের স্ক্রিনে ফিরে যান; খোলা ডায়ালগ বা শিট আগে বন্ধ হয়") },
        { keys: qsTr("Alt+Home"), what: qsTr("হোম স্ক্রিনে ফিরুন") },
        { keys: qsTr("Ctrl+F"), what: qsTr("সার্চ (পড়ার স্ক্রিনের বাইরে)") },
        { keys: qsTr("Ctrl+K"), what: qsTr("সাইটে খুঁজুন (সব স্ক্রিনে, পড়ার স্ক্রিনেও)") },
        { keys: qsTr("Ctrl+F, /"), what: qsTr("এই লেখায় খুঁজুন (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Enter, F3, Shift+Enter, Shift+F3"), what: qsTr("পরের বা আগের মিল (লেখায় খোঁজার সময়)") },
        { keys: qsTr("Ctrl+A, Ctrl+C"), what: qsTr("পুরো লেখা সিলেক্ট, সিলেক্ট করা অংশ কপি (পড়ার স্ক্রিনে)") },
        { keys: qsTr("H"), what: qsTr("সিলেক্ট করা অংশ হাইলাইট করুন, শেষবার বেছে নেওয়া রঙে (পড়ার স্ক্রিনে)") },
        { keys: qsTr("N"), what: qsTr("সিলেক্ট করা অংশে নোট যোগ করুন (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Ctrl+Shift+S"), what: qsTr("পড়ে শোনান: সিলেক্ট করা অংশ বা স্ক্রিনের উপরের অনুচ্ছেদ থেকে (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Esc (পড়ে শোনানোর সময়)"), what: qsTr("পড়ে শোনানো বন্ধ করুন") },
        { keys: qsTr("Ctrl+P"), what: qsTr("PDF হিসেবে সেভ করুন (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Ctrl+wheel"), what: qsTr("ফন্ট বড় বা ছোট করুন (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Ctrl+Plus, Ctrl+Minus"), what: qsTr("ফন্ট বড় বা ছোট করুন") },
        { keys: qsTr("Ctrl+0"), what: qsTr("ফন্ট সাইজ আগের মতো করুন") },
        { keys: qsTr("Up, Down"), what: qsTr("এক লাইন স্ক্রল করুন") },
        { keys: qsTr("Page Up, Page Down, Shift+Space, Space"), what: qsTr("এক স্ক্রিন স্ক্রল করুন") },
        { keys: qsTr("Home, End"), what: qsTr("একদম উপরে বা নিচে যান") },
        { keys: qsTr("Left, Right"), what: qsTr("আগের বা পরের কনটেন্ট (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Ctrl+D"), what: qsTr("বুকমার্ক ফোল্ডারে এড করুন (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Menu, Shift+F10, মাউসের ডান বাটন"), what: qsTr("কার্ড, ফোল্ডার, সেভ করা কনটেন্ট, লিংক বা সিলেক্ট করা লেখার অপশন") },
        { keys: qsTr("Tab, Shift+Tab"), what: qsTr("এক বাটন বা ইনপুট বক্স থেকে আরেকটিতে যান") },
        { keys: qsTr("Tab, Enter (পড়ার স্ক্রিনে)"), what: qsTr("লেখার লিংকগুলোতে একে একে যান, লিংক খুলুন") },
        { keys: qsTr("Enter, Space"), what: qsTr("ফোকাস করা বাটন বা কার্ড চাপুন") },
        { keys: qsTr("F11"), what: qsTr("ফুল স্ক্রিন চালু বা বন্ধ করুন") },
        { keys: qsTr("F1, ?"), what: qsTr("কী-গুলোর এই তালিকা") }
    ]

    objectName: "shortcutSheet"
    PopupAccess.name: qsTr("কীবোর্ড শর্টকাট")
    margin: 20

    GetText {
        objectName: "shortcutSheetTitle"
        width: parent.width
        bottomPadding: 10
        text: qsTr("কীবোর্ড শর্টকাট")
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
