pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The settings' "clear highlights and notes": asks first, then every mark goes and a toast
// says so.
XCardTile {
    id: root

    required property PageSettingsState pageState
    readonly property alias dialog: dialog

    objectName: "settingsClearMarks"
    titleText: "হাইলাইট ও নোট মুছে ফেলুন"
    trailingIcon: "delete_sweep"
    onTapped: dialog.open()

    DialogConfirm {
        id: dialog
        objectName: "settingsClearMarksDialog"
        title: "হাইলাইট ও নোট মুছে ফেলবেন?"
        message: "সব লেখার সব হাইলাইট ও নোট মুছে যাবে। এটি ফেরানো যাবে না।"
        onYes: root.pageState.clearMarks()
    }
}
