pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The frame of every bottom sheet: a modal popup along the foot of the window that slides up
// into place, on the card colour. Its content is a column, `margin` in from the edges, that
// scrolls once the sheet would be taller than `heightRatio` of the window. Escape or a tap
// outside closes it.
Popup {
    id: root

    // The sheet's content, top to bottom.
    default property alias content: column.data
    property real margin: 0
    // The sheet never covers more than this part of the window's height.
    property real heightRatio: 0.8
    // The least height of the content with its margins.
    property real minimumHeight: 0
    readonly property alias flickable: flick

    parent: Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    height: Math.min(parent ? parent.height * heightRatio : 0, flick.contentHeight)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "y"; from: root.parent ? root.parent.height : 0; duration: 200; easing.type: Easing.OutCubic }
    }
    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
    }

    // Not the content item: the popup's own content item holds it, so that the column can be
    // named here.
    contentData: Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: Math.max(root.minimumHeight, column.implicitHeight + 2 * root.margin)
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: root.margin
            y: root.margin
            width: flick.width - 2 * root.margin
            spacing: 0
        }
    }
}
