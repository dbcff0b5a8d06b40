// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// whose Loader Qt 6.4 cannot give a bound component. Without it, Qt 6.4's qmllint cannot
// follow the ids the body uses, so its "unqualified" check is off inside the body.
import QtQuick
import QtQuick.Controls
import Velmora

// The bookmarks: every folder as a coloured card in the size grid, newest first, an open
// folder with its items below it; the tool row exports, imports and deletes through the two
// select modes. With no folders the demo-folder panel shows instead of the grid. Escape leaves
// a select mode before it goes back. A folder's menu exports or deletes that folder alone.
LoadingScaffold {
    id: root

    readonly property alias pageState: bookmarksState
    readonly property alias exportSheet: exportSheet
    readonly property alias importSheet: importSheet
    readonly property alias deleteFoldersDialog: deleteFoldersDialog
    readonly property alias deleteItemDialog: deleteItemDialog

    function askRemoveItem(item: folderItem, folderName: string) {
        deleteItemDialog.item = item
        deleteItemDialog.message = bookmarksState.deleteItemQuestion(folderName, item.postTitle)
        deleteItemDialog.open()
    }

    objectName: "pageBookmarks"
    title: qsTr("বুকমার্ক")
    isLoading: BookmarkProvider.isLoading
    loadError: BookmarkProvider.loadError
    onRetry: BookmarkProvider.reload()
    focus: true
    actions: [
        IconBtn {
            objectName: "bookmarksAddFolder"
            iconName: "add"
            toolTip: qsTr("Add Folder")
            onClicked: XRoute.open("/create-folder", {})
        },
        BtnSettings {}
    ]
    body: bookmarksBody

    // Escape belongs to the select mode while one is on; the window's Back waits.
    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape && bookmarksState.selectMode }
    Keys.onEscapePressed: bookmarksState.exitSelectMode()

    PageBookmarksState {
        id: bookmarksState
        onExportReady: (text) => exportSheet.openWith(text)
        onAskDeleteFolders: (question) => {
            deleteFoldersDialog.message = question
            deleteFoldersDialog.open()
        }
        onFoldersDeleted: deleteFoldersDialog.close()
    }

    DialogConfirm {
        id: deleteFoldersDialog
        objectName: "deleteFoldersDialog"
        title: qsTr("ডিলিট?")
        titleTag: "p"
        titleWeight: Font.Normal
        closesOnYes: false
        onYes: bookmarksState.deleteFolders()
    }

    DialogConfirm {
        id: deleteItemDialog
        // The item the question is about.
        property folderItem item

        objectName: "deleteItemDialog"
        title: qsTr("ডিলিট?")
        titleTag: "p"
        titleWeight: Font.Normal
        closesOnYes: false
        onYes: bookmarksState.ops.removeItem(deleteItemDialog.item, () => deleteItemDialog.close())
    }

    ExportSheet {
        id: exportSheet
        pageState: bookmarksState
    }

    ImportSheet {
        id: importSheet
        pageState: bookmarksState
    }

    // qmllint disable unqualified
    Component {
        id: bookmarksBody

        Flickable {
            id: flick
            readonly property var grid: XSize.getSpaceGrid(width)

            // The tool button that started the select mode: where the focus goes when the mode
            // ends, its ring shown as it was.
            property TapButton modeStarter: null
            property bool focusRing: false

            function ringShown(): bool {
                const focused = flick.Window.activeFocusItem as Control
                return focused !== null && focused.visualFocus
            }
            function firstFolderHeader(): TapButton {
                const cell = cells.count > 0 ? cells.itemAt(0) as FolderCell : null
                return cell !== null ? cell.header : null
            }
            function toggleFolder(folder: folder, header: TapButton) {
                folderFocus.keepOn(folder.id, header.visualFocus)
                bookmarksState.tapFolder(folder)
            }
            function startMode(mode: int, starter: TapButton) {
                flick.modeStarter = starter
                flick.focusRing = starter.visualFocus
                bookmarksState.enterSelectMode(mode)
                // The tool row is gone: the folders to tick come next.
                const first = flick.firstFolderHeader()
                Util.giveFocus(first !== null ? first : selectButtons.exitButton, flick.focusRing)
            }
            // The mode has ended (its buttons are gone): back to the tool button that started it,
            // else to the first folder.
            function modeEnded() {
                const ring = flick.focusRing || flick.ringShown()
                const starter = flick.modeStarter
                flick.modeStarter = null
                if (starter !== null && starter.visible)
                    Util.giveFocus(starter, ring)
                else
                    Util.giveFocus(flick.firstFolderHeader(), ring)
            }

            objectName: "bookmarksFlick"
            contentWidth: width
            contentHeight: column.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: (flick.width - width) / 2
                y: 20
                width: Math.min(flick.width - 40, flick.grid.maxWidth)
                spacing: 0

                GetText {
                    objectName: "bookmarksHeading"
                    visible: bookmarksState.selectMode
                    width: parent.width
                    topPadding: 20
                    bottomPadding: 20
                    text: bookmarksState.selectModeHeading
                    tag: "h3"
                    align: Text.AlignHCenter
                }

                Row {
                    objectName: "bookmarksTools"
                    visible: !bookmarksState.selectMode
                    anchors.right: parent.right
                    layoutDirection: Qt.RightToLeft

                    IconBtn {
                        id: deleteTool
                        objectName: "bookmarksDelete"
                        iconName: "delete"
                        iconColor: "#f44336"
                        toolTip: qsTr("Delete")
                        onClicked: flick.startMode(PageBookmarksState.Mode.Delete, deleteTool)
                    }
                    IconBtn {
                        objectName: "bookmarksImport"
                        iconName: "download"
                        iconColor: ThemeProvider.col.link
                        toolTip: qsTr("Import Bookmarks")
                        onClicked: importSheet.open()
                    }
                    IconBtn {
                        id: exportTool
                        objectName: "bookmarksExport"
                        iconName: "upload"
                        iconColor: ThemeProvider.col.link
                        toolTip: qsTr("Export Bookmarks")
                        onClicked: flick.startMode(PageBookmarksState.Mode.Export, exportTool)
                    }
                }

                MasonryLayout {
                    id: grid
                    objectName: "bookmarksGrid"
                    visible: BookmarkProvider.folders.length > 0
                    width: parent.width
                    height: implicitHeight
                    columns: flick.grid.columns
                    // Row by row: opening a folder makes its row taller and moves no folder
                    // to another column.
                    inRows: true
                    columnSpacing: flick.grid.crossSpacing
                    rowSpacing: flick.grid.mainSpacing

                    Repeater {
                        id: cells
                        model: BookmarkProvider.folders

                        FolderCell {
                            id: cell
                            required property folder modelData

                            width: grid.columnWidth
                            folder: modelData
                            selectMode: bookmarksState.selectMode
                            ticked: bookmarksState.selectedFolderIds.indexOf(modelData.id) >= 0
                            onTapped: {
                                if (bookmarksState.selectMode)
                                    bookmarksState.tapFolder(modelData)
                                else
                                    flick.toggleFolder(modelData, cell.header)
                            }
                            onLongPressed: bookmarksState.longPressFolder(modelData)
                            onItemTapped: (item) => XRoute.singleById(item.postId)
                            onItemLongPressed: (item) => root.askRemoveItem(item, modelData.name)
                            onExportRequested: bookmarksState.ops.exportFolders([modelData.id],
                                                                                (text) => exportSheet.openWith(text))
                            onDeleteRequested: (ring) => folderFocus.askDelete(modelData, ring)
                        }
                    }
                }

                DemoFolderInsertAskUI {
                    id: demoPanel
                    visible: BookmarkProvider.folders.length === 0
                    width: parent.width
                }

                // Where the select buttons belong, below the last folder; they are drawn
                // over the view so that a long list cannot push them out of it.
                Item {
                    id: selectButtonsPlace
                    visible: bookmarksState.selectMode
                    width: parent.width
                    height: selectButtons.height
                }
            }

            SelectModeButtons {
                id: selectButtons
                objectName: "bookmarksSelectButtons"
                parent: flick
                visible: bookmarksState.selectMode
                x: column.x
                // Below the last folder, or at the foot of the view when that is further down.
                y: Math.min(column.y + selectButtonsPlace.y - flick.contentY, flick.height - height)
                width: column.width
                modeName: bookmarksState.selectModeName
                onExitTapped: bookmarksState.exitSelectMode()
                onTickTapped: bookmarksState.tick()
            }

            BrowseKeys {
                flickable: flick
            }

            FolderFocus {
                id: folderFocus
                cells: cells
                dialog: deleteFoldersDialog
                pageState: bookmarksState
                emptyTarget: demoPanel.notice
            }
            Connections {
                target: bookmarksState
                function onSelectModeChanged() {
                    if (!bookmarksState.selectMode)
                        Qt.callLater(flick.modeEnded) // qmllint disable type
                }
            }
        }
    }
    // qmllint enable unqualified
}
