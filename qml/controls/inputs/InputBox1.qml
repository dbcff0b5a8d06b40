pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The one outlined single-line text input of every form. The label floats onto the outline
// while the field has focus or text; the placeholder shows only then. A read-only box shows
// its text as an enabled one does and takes the focus, but no typing: its owner fills it
// (its menu's Paste asks through pasteRequested). An errorText marks the field: a thicker
// outline and, under it, an error sign with the text.
Item {
    id: root

    property alias text: field.text
    property string label
    // What a screen reader calls a box without a label of its own.
    property string accessibleName
    property string placeholder
    property int align: TextInput.AlignLeft
    property alias inputMethodHints: field.inputMethodHints
    property alias field: field
    property alias readOnly: field.readOnly
    // Why the text is not acceptable; empty when it is.
    property string errorText

    readonly property string labelText: label !== "" ? label : placeholder
    readonly property bool floating: field.activeFocus || field.text !== ""

    // Every edit of the text, with the new text.
    signal valueChange(string text)
    // The keyboard's submit action, after the field has let go of the focus.
    signal submitted(string text)
    // The menu's Paste in a read-only box.
    signal pasteRequested()

    implicitWidth: 200
    implicitHeight: 56 + (errorRow.visible ? errorRow.implicitHeight + 4 : 0)

    Rectangle {
        id: outline
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 6
        height: root.height - 6 - (errorRow.visible ? errorRow.implicitHeight + 4 : 0)
        radius: 5
        color: "transparent"
        border.width: root.errorText !== "" ? 2 : 1
        border.color: ThemeProvider.col.accent
    }

    TextField {
        id: field
        objectName: root.objectName !== "" ? root.objectName + "_field" : ""
        anchors.fill: outline
        enabled: root.enabled
        leftPadding: 10
        rightPadding: 10
        topPadding: 0
        bottomPadding: 10
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: root.align
        selectByMouse: true
        background: null
        color: root.enabled ? ThemeProvider.col.text : ThemeProvider.col.border
        selectionColor: ThemeProvider.col.accent
        selectedTextColor: ThemeProvider.col.textOnAccent
        font.family: ThemeProvider.appFont
        font.pixelSize: ThemeProvider.tagSize("p")
        placeholderText: root.floating ? root.placeholder : ""
        placeholderTextColor: ThemeProvider.col.muted
        Accessible.name: root.accessibleName !== "" ? root.accessibleName : root.labelText
        Accessible.description: root.errorText

        onTextEdited: root.valueChange(text)
        onAccepted: {
            field.focus = false
            // Qt 6.4's qmllint knows Qt.inputMethod only as a QObject.
            Qt.inputMethod.hide() // qmllint disable type
            root.submitted(text)
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            enabled: root.enabled
            cursorShape: Qt.IBeamCursor
            onClicked: (mouse) => editMenu.popup()
        }
        onPressAndHold: editMenu.popup()
    }

    // The resting label sits inside the field like a hint.
    GetText {
        visible: !root.floating && root.labelText !== ""
        x: field.x + field.leftPadding
        width: outline.width - 20
        anchors.verticalCenter: outline.verticalCenter
        text: DisplayText.elide(root.labelText, font, width, 1)
        tag: "p3"
        color: ThemeProvider.col.accent
        horizontalAlignment: root.align
        wrapMode: Text.NoWrap
    }

    // The floating label cuts a gap of 4 into the outline.
    Rectangle {
        visible: root.floating && root.labelText !== ""
        x: 8
        y: outline.y - height / 2
        width: floatingLabel.implicitWidth + 8
        height: floatingLabel.implicitHeight
        color: ThemeProvider.col.backgroundCard

        GetText {
            id: floatingLabel
            objectName: "inputLabel"
            anchors.centerIn: parent
            text: root.labelText
            tag: "p3"
            color: ThemeProvider.col.accent
            wrapMode: Text.NoWrap
        }
    }

    Row {
        id: errorRow
        objectName: root.objectName !== "" ? root.objectName + "_error" : ""
        anchors.top: outline.bottom
        anchors.topMargin: 4
        x: 10
        width: root.width - 20
        spacing: 4
        visible: root.errorText !== ""

        MaterialIcon {
            icon: "error_outline"
            size: 16
            color: ThemeProvider.col.text
        }
        GetText {
            width: errorRow.width - 20
            text: root.errorText
            tag: "p3"
        }
    }

    Menu {
        id: editMenu
        PopupAccess.name: qsTr("এডিট")
        MenuItem {
            text: qsTr("কাট")
            enabled: field.selectedText !== "" && !field.readOnly
            onTriggered: field.cut()
        }
        MenuItem {
            text: qsTr("কপি")
            enabled: field.selectedText !== ""
            onTriggered: field.copy()
        }
        MenuItem {
            text: qsTr("পেস্ট")
            enabled: field.readOnly || field.canPaste
            onTriggered: field.readOnly ? root.pasteRequested() : field.paste()
        }
        MenuItem {
            text: qsTr("সব সিলেক্ট করুন")
            enabled: field.text !== ""
            onTriggered: field.selectAll()
        }
    }
}
