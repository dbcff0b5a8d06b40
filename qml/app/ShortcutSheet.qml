pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Every key of the application with what it does, in a bottom sheet; F1 or "?" opens it.
BottomSheet {
    id: root

    // Each entry: the keys, and what they do. Keys are named as their caps print them (Ctrl, F3,
    // the arrows), the same in every language, so they are not texts to translate; the words
    // around them are.
    readonly property var entries: [
        { keys: qsTr("Esc, Alt+← বা মাউসের ব্যাক বাটন"), what: qsTr("আগের স্ক্রিনে ফিরে যান; খোলা ডায়ালগ বা শিট আগে বন্ধ হয়") },
        { keys: "Alt+Home", what: qsTr("হোম স্ক্রিনে ফিরুন") },
        { keys: "Ctrl+F", what: qsTr("সার্চ (পড়ার স্ক্রিনের বাইরে)") },
        { keys: "Ctrl+K", what: qsTr("সাইটে খুঁজুন (সব স্ক্রিনে, পড়ার স্ক্রিনেও)") },
        { keys: qsTr("Ctrl+F বা /"), what: qsTr("এই লেখায় খুঁজুন (পড়ার স্ক্রিনে)") },
        { keys: "Enter, F3, Shift+Enter, Shift+F3", what: qsTr("পরের বা আগের মিল (লেখায় খোঁজার সময়)") },
        { keys: "Ctrl+A, Ctrl+C", what: qsTr("পুরো লেখা সিলেক্ট, সিলেক্ট করা অংশ কপি (পড়ার স্ক্রিনে)") },
        { keys: "H", what: qsTr("সিলেক্ট করা অংশ হাইলাইট করুন, শেষবার বেছে নেওয়া রঙে (পড়ার স্ক্রিনে)") },
        { keys: "N", what: qsTr("সিলেক্ট করা অংশে নোট যোগ করুন (পড়ার স্ক্রিনে)") },
        { keys: "Ctrl+Shift+S", what: qsTr("পড়ে শোনান: সিলেক্ট করা অংশ বা স্ক্রিনের উপরের অনুচ্ছেদ থেকে (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Esc (পড়ে শোনানোর সময়)"), what: qsTr("পড়ে শোনানো বন্ধ করুন") },
        { keys: "Ctrl+P", what: qsTr("PDF হিসেবে সেভ করুন (পড়ার স্ক্রিনে)") },
        { keys: qsTr("Ctrl + মাউসের চাকা"), what: qsTr("ফন্ট বড় বা ছোট করুন (পড়ার স্ক্রিনে)") },
        { keys: "Ctrl++, Ctrl+−", what: qsTr("ফন্ট বড় বা ছোট করুন") },
        { keys: "Ctrl+0", what: qsTr("ফন্ট সাইজ আগের মতো করুন") },
        { keys: "↑, ↓", what: qsTr("এক লাইন স্ক্রল করুন") },
        { keys: qsTr("Page Up, Page Down, Shift+স্পেস, স্পেস"), what: qsTr("এক স্ক্রিন স্ক্রল করুন") },
        { keys: "Home, End", what: qsTr("একদম উপরে বা নিচে যান") },
        { keys: "←, →", what: qsTr("আগের বা পরের কনটেন্ট (পড়ার স্ক্রিনে)") },
        { keys: "Ctrl+D", what: qsTr("বুকমার্ক ফোল্ডারে এড করুন (পড়ার স্ক্রিনে)") },
        { keys: qsTr("মেনু কী, Shift+F10 বা মাউসের ডান বাটন"), what: qsTr("কার্ড, ফোল্ডার, সেভ করা কনটেন্ট, লিংক বা সিলেক্ট করা লেখার অপশন") },
        { keys: "Tab, Shift+Tab", what: qsTr("এক বাটন বা ইনপুট বক্স থেকে আরেকটিতে যান") },
        { keys: qsTr("Tab, Enter (পড়ার স্ক্রিনে)"), what: qsTr("লেখার লিংকগুলোতে একে একে যান, লিংক খুলুন") },
        { keys: qsTr("Enter, স্পেস"), what: qsTr("ফোকাস করা বাটন বা কার্ড চাপুন") },
        { keys: "F11", what: qsTr("ফুল স্ক্রিন চালু বা বন্ধ করুন") },
        { keys: "F1, ?", what: qsTr("কী-গুলোর এই তালিকা") }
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
