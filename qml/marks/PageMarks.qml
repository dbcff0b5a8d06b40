// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// which creates it in its own context, so the linter cannot follow the ids the body uses and
// its "unqualified" check is off inside it.
import QtQuick
import QtQuick.Controls
import Velmora

// The highlights and notes: every mark, grouped by item (the item marked or changed last
// first), with a filter over quotes and notes. A row opens its item; the Delete key and the
// menu remove a mark, the menu also edits its note and colour. The app bar takes every mark
// along (export) and brings marks in (import). Up/Down and Page Up/Down move through the list.
LoadingScaffold {
    id: root

    readonly property alias pageState: marksState
    readonly property alias transfer: transfer

    objectName: "pageMarks"
    title: "হাইলাইট ও নোট"
    isLoading: marksState.model.loading
    actions: [
        IconBtn {
            id: exportButton
            objectName: "marksExport"
            iconName: "file_upload"
            toolTip: "রপ্তানি"
            enabled: MarkStore.count > 0
            opacity: enabled ? 1 : 0.4
            onClicked: transfer.exportMenu.openFor(exportButton)
        },
        IconBtn {
            id: importButton
            objectName: "marksImport"
            iconName: "file_download"
            toolTip: "আমদানি"
            onClicked: transfer.importMenu.openFor(importButton)
        }
    ]
    body: marksBody

    PageMarksState {
        id: marksState
    }

    MarksTransfer {
        id: transfer
        pageState: marksState
    }

    // qmllint disable unqualified
    Component {
        id: marksBody

        Item {
            // The rows' width: the reader's column, with a margin on narrow windows.
            readonly property real rowWidth: Math.min(width - 24, XSize.getSpaceSingle(width).maxWidth)

            InputBox1 {
                id: filterBox
                objectName: "marksFilter"
                x: (parent.width - width) / 2
                y: 12
                width: parent.rowWidth
                placeholder: "হাইলাইট ও নোটে খুঁজুন"
                visible: MarkStore.count > 0
                onTextChanged: marksState.model.filter = text
            }
            ListView {
                id: list
                objectName: "marksList"
                anchors.fill: parent
                anchors.topMargin: filterBox.visible ? filterBox.y + filterBox.height + 4 : 0
                topMargin: 4
                bottomMargin: 12
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: marksState.model
                section.property: "postId"
                ScrollBar.vertical: ScrollBar {}

                delegate: MarkRow {
                    x: (list.width - width) / 2
                    width: list.parent.rowWidth
                    firstOfItem: ListView.section !== ListView.previousSection
                    onEditingChanged: marksState.model.keepOrder = editing
                    onExportItemRequested: (format, toFile) => {
                        if (toFile)
                            transfer.askSave(format, postId)
                        else
                            marksState.copy(format, postId)
                    }
                }
            }
            GetText {
                objectName: "marksEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 420)
                visible: marksState.model.count === 0
                text: MarkStore.count === 0
                      ? "এখনো কোনো হাইলাইট বা নোট নেই। লেখা পড়ার সময় কোনো অংশ হাইলাইট করলে তা এখানে দেখা যাবে, নতুনটি আগে।"
                      : "খোঁজার সাথে মেলে এমন কোনো হাইলাইট বা নোট নেই।"
                align: Text.AlignHCenter
            }
            BrowseKeys {
                flickable: list
            }
        }
    }
    // qmllint enable unqualified
}
