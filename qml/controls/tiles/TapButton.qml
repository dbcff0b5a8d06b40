pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The base of every tappable control: a button that takes the focus by Tab, shows the focus
// outline while focused by keyboard, and is activated by Enter and Return as well as by Space
// (Qt 6.4's buttons take only Space).
AbstractButton {
    id: root

    // The corner radius of the focus outline, to follow the control's shape.
    property real focusRadius: 0
    // What a screen reader tells of a control that shows a state without toggling itself: a
    // value chosen among others (selected), a switch or an open folder (checked).
    property bool accessibleSelectable: false
    property bool accessibleSelected: false
    property bool accessibleCheckable: false
    property bool accessibleChecked: false

    function activate(event: KeyEvent) {
        event.accepted = true
        if (event.isAutoRepeat)
            return
        if (root.checkable)
            root.toggle()
        root.clicked()
    }

    // Brings the control into view in the nearest list that scrolls: Tab may reach a
    // control below the fold.
    function reveal(): void {
        for (let item = root.parent; item; item = item.parent) {
            const flick = item as Flickable
            if (!flick || !flick.interactive)
                continue
            const y = root.mapToItem(flick, 0, 0).y
            let shift = 0
            if (y < 0 || root.height > flick.height)
                shift = y - 8
            else if (y + root.height > flick.height)
                shift = y + root.height - flick.height + 8
            const lowest = flick.originY
            const highest = flick.originY + Math.max(0, flick.contentHeight - flick.height)
            flick.contentY = Math.max(lowest, Math.min(highest, flick.contentY + shift))
            return
        }
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    // Controls with a label or tool tip of their own name themselves by it instead.
    Accessible.name: text
    Accessible.selectable: accessibleSelectable
    Accessible.selected: accessibleSelected
    Accessible.checkable: checkable || accessibleCheckable
    Accessible.checked: checkable ? checked : accessibleChecked
    Keys.onReturnPressed: (event) => root.activate(event)
    Keys.onEnterPressed: (event) => root.activate(event)
    onVisualFocusChanged: if (visualFocus) reveal()

    FocusRing {
        objectName: "focusRing"
        radius: root.focusRadius
        shown: root.visualFocus
    }
}
