pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One folder of the add-to-folder panel: a tick box in the folder's colour and its name.
XTile {
    id: root

    required property folder folder
    required property bool ticked

    objectName: "folderTile_" + folder.name
    title: folder.name
    titleTag: "p"
    leadingIcon: ticked ? "check_box" : "check_box_outline_blank"
    leadingIconColor: folder.color
    Accessible.checkable: true
    Accessible.checked: ticked
}
