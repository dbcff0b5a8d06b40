pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One row of the reader's body: its block in the centred column, margin 10 left, right and
// bottom.
Item {
    id: root

    required property htmlBlock modelData
    required property int index
    // The list, for the row's place among the others (ListView.view is not set yet when
    // the row completes).
    property ListView view: null
    property real sidePadding: 0
    property BodyTextState bodyText: null
    property int focusedLink: -1
    property ItemMarks itemMarks: null
    property ReadAloud readAloud: null
    readonly property alias block: blockLoader

    implicitHeight: blockLoader.implicitHeight
    // Rows are made in any order as they scroll in; a screen reader reads the list's items in
    // their stacking order, so each new row takes its place among its neighbours (the lines
    // above the body stay first).
    Component.onCompleted: {
        const view = root.view
        if (view === null || root.bodyText === null)
            return
        const before = view.itemAtIndex(root.index - 1)
        const after = view.itemAtIndex(root.index + 1)
        if (before !== null)
            root.bodyText.stackNextTo(root, before, true)
        else if (after !== null)
            root.bodyText.stackNextTo(root, after, false)
        else if (view.footerItem !== null)
            root.bodyText.stackNextTo(root, view.footerItem, false)
        else if (view.headerItem !== null)
            root.bodyText.stackNextTo(root, view.headerItem, true)
    }

    PostBlock {
        id: blockLoader
        x: root.sidePadding + 10
        width: root.width - 2 * root.sidePadding - 20
        block: root.modelData
        bodyText: root.bodyText
        blockIndex: root.index
        focusedLink: root.focusedLink
        itemMarks: root.itemMarks
        readAloud: root.readAloud
    }
}
