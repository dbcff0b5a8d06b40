pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// Find in the item, over the body: the term (matched as search matches), which hit of how
// many, the previous and next hit, and close. Enter and F3 go on, Shift+Enter and Shift+F3
// back (both wrap); Escape closes it, the view staying where the hit was.
Rectangle {
    id: root

    property BodyTextState bodyText: null
    // Where typing starts looking: the first hit from the top of the view.
    property int fromPosition: 0
    readonly property alias field: field

    signal dismissed()

    // Opens the bar, finding from `position` of the body's text on.
    function openFrom(position: int) {
        root.fromPosition = position
        root.open()
    }
    function open() {
        root.visible = true
        field.forceActiveFocus()
        field.selectAll()
        root.search(field.text)
    }
    function close() {
        if (!root.visible)
            return
        root.visible = false
        if (root.bodyText !== null)
            root.bodyText.findTerm = ""
        root.dismissed()
    }
    function search(term: string) {
        if (root.bodyText === null)
            return
        root.bodyText.findTerm = term
        root.bodyText.goToHitFrom(root.fromPosition)
    }
    function step(forward: bool) {
        if (root.bodyText === null)
            return
        if (forward)
            root.bodyText.nextHit()
        else
            root.bodyText.previousHit()
    }

    objectName: "findBar"
    visible: false
    implicitHeight: row.implicitHeight + 8
    implicitWidth: row.implicitWidth + 16
    radius: 6
    color: ThemeProvider.col.backgroundCard
    border.color: ThemeProvider.col.border
    border.width: 1
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("লেখায় খুঁজুন")

    // Escape belongs to the bar, not to the window's Back.
    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape }
    Keys.onEscapePressed: root.close()

    Row {
        id: row
        x: 8
        y: 4
        spacing: 4

        TextField {
            id: field
            objectName: "findField"
            anchors.verticalCenter: parent.verticalCenter
            // What the window leaves beside the count, the three buttons and the margins.
            width: Math.min(260, Math.max(120, root.parent ? root.parent.width - 330 : 200))
            placeholderText: qsTr("এই লেখায় খুঁজুন")
            font.family: ThemeProvider.appFont
            font.pixelSize: ThemeProvider.tagSize("p")
            color: ThemeProvider.col.text
            placeholderTextColor: ThemeProvider.col.border
            Accessible.name: qsTr("এই লেখায় খুঁজুন")
            onTextEdited: root.search(field.text)
            Keys.onReturnPressed: (event) => root.step(!(event.modifiers & Qt.ShiftModifier))
            Keys.onEnterPressed: (event) => root.step(!(event.modifiers & Qt.ShiftModifier))
        }
        GetText {
            objectName: "findLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.bodyText !== null ? root.bodyText.hitLabel : ""
            tag: "p2"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        IconBtn {
            objectName: "findPrevious"
            iconName: "keyboard_arrow_up"
            toolTip: qsTr("আগের মিল")
            enabled: root.bodyText !== null && root.bodyText.hitCount > 0
            onClicked: root.step(false)
        }
        IconBtn {
            objectName: "findNext"
            iconName: "keyboard_arrow_down"
            toolTip: qsTr("পরের মিল")
            enabled: root.bodyText !== null && root.bodyText.hitCount > 0
            onClicked: root.step(true)
        }
        IconBtn {
            objectName: "findClose"
            iconName: "close"
            toolTip: qsTr("বন্ধ করুন")
            onClicked: root.close()
        }
    }
}
