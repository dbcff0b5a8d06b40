pragma ComponentBehavior: Bound
import QtQuick

// The keys that move through a screen's results: Up and Down by a line, Page Up and Page
// Down by nine tenths of the view. The field may keep the focus: the keys reach the list.
Item {
    id: root

    // The Flickable (or ListView) that scrolls.
    required property Flickable flickable
    property real lineStep: 60

    function scrollBy(delta: real) {
        const f = root.flickable
        const top = f.originY - f.topMargin
        const bottom = Math.max(top, f.originY + f.contentHeight + f.bottomMargin - f.height)
        f.contentY = Math.max(top, Math.min(bottom, f.contentY + delta))
    }

    Shortcut {
        sequence: "Down"
        enabled: root.visible
        onActivated: root.scrollBy(root.lineStep)
    }
    Shortcut {
        sequence: "Up"
        enabled: root.visible
        onActivated: root.scrollBy(-root.lineStep)
    }
    Shortcut {
        sequence: "PgDown"
        enabled: root.visible
        onActivated: root.scrollBy(root.flickable.height * 0.9)
    }
    Shortcut {
        sequence: "PgUp"
        enabled: root.visible
        onActivated: root.scrollBy(-root.flickable.height * 0.9)
    }
}
