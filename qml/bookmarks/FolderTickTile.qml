// No bound component behaviour here: the leading icon is handed to XTile as a component.
import QtQuick
import Velmora

// One folder of the add-to-folder panel: a tick box in the folder's colour and its name.
XTile {
    id: root

    required property var folder
    required property bool ticked

    objectName: "folderTile_" + folder.name
    title: folder.name
    titleTag: "p"
    Accessible.checkable: true
    Accessible.checked: ticked
    leading: Component {
        MaterialIcon {
            objectName: "folderTick"
            icon: root.ticked ? "check_box" : "check_box_outline_blank"
            color: root.folder.color
        }
    }
}
