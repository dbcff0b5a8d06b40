// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// whose Loader Qt 6.4 cannot give a bound component. Without it, Qt 6.4's qmllint cannot
// follow the ids the body uses, so its "unqualified" check is off inside the body.
import QtQuick
import QtQuick.Controls
import Velmora

// The folder editor. Without a folder it creates one; with a folder (the route argument) it
// renames, recolours or deletes it. The colour is one of seven presets or a typed HEX code; a
// text there that is no colour is marked at the field and nothing is saved until it is mended.
// The screen closes only once the store has taken the change. Enter in a field saves. Opened
// from the reader's add-to-folder sheet, it opens that sheet again as it goes.
LoadingScaffold {
    id: root

    // The route argument: the Folder to edit, or nothing (undefined) for a new folder.
    property var folder
    // The route argument: the add-to-folder sheet this editor was opened from, or null.
    property BookmarkSheet returnSheet: null
    readonly property alias pageState: editorState
    readonly property alias deleteDialog: deleteDialog

    function close() {
        if (root.StackView.view && root.StackView.view.currentItem === root)
            root.StackView.view.pop()
    }

    objectName: "pageCreateFolder"
    title: editorState.pageTitle
    actions: [BtnSettings {}]
    body: editorBody

    StackView.onRemoved: {
        if (root.returnSheet !== null)
            root.returnSheet.open()
    }

    PageCreateFolderState {
        id: editorState
        folder: root.folder
        postToAdd: root.returnSheet !== null ? root.returnSheet.post.ID : 0
        onSaved: root.close()
        onRemoved: {
            deleteDialog.close()
            root.close()
        }
    }

    DialogConfirm {
        id: deleteDialog
        objectName: "deleteFolderDialog"
        title: qsTr("ডিলিট?")
        titleTag: "p"
        titleWeight: Font.Normal
        closesOnYes: false
        onYes: editorState.remove()
    }

    // qmllint disable unqualified
    Component {
        id: editorBody

        Flickable {
            id: flick
            readonly property real boxWidth: Math.min(width - 40, XSize.getSpaceSingle(width).maxWidth)

            objectName: "editorFlick"
            contentWidth: width
            contentHeight: box.height + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Component.onCompleted: {
                nameBox.text = editorState.editingName
                hexBox.text = editorState.hexText
            }
            Connections {
                target: editorState
                function onHexTextSet(text: string) { hexBox.text = text }
            }

            Rectangle {
                id: box
                x: (flick.width - width) / 2
                y: 20
                width: flick.boxWidth
                height: rows.implicitHeight + 40
                color: ThemeProvider.col.backgroundCard

                Column {
                    id: rows
                    x: 20
                    y: 20
                    width: box.width - 40
                    spacing: 0

                    GetText {
                        objectName: "editorTitle"
                        width: parent.width
                        text: editorState.pageTitle
                        tag: "p"
                    }
                    Item { width: 1; height: 10 }
                    InputBox1 {
                        id: nameBox
                        objectName: "folderName"
                        width: parent.width
                        placeholder: qsTr("নাম")
                        onSubmitted: (text) => editorState.save(text)
                    }
                    Item { width: 1; height: 20 }
                    GetText {
                        width: parent.width
                        text: qsTr("ফোল্ডার কালার")
                        tag: "p"
                    }
                    Flow {
                        objectName: "folderColors"
                        width: parent.width
                        spacing: 10

                        Repeater {
                            model: editorState.folderColors

                            Rectangle {
                                id: swatch
                                required property int index
                                required property folderColor modelData

                                objectName: "folderColor_" + index
                                readonly property bool highlighted: editorState.selectedIndex === index
                                width: 48
                                height: 48
                                radius: 24
                                color: highlighted ? ThemeProvider.col.muted : "transparent"

                                IconBtn {
                                    anchors.fill: parent
                                    iconName: "folder"
                                    iconColor: swatch.modelData.color
                                    toolTip: swatch.modelData.name
                                    Accessible.checkable: true
                                    Accessible.checked: swatch.highlighted
                                    onClicked: editorState.pickColor(swatch.index)
                                }
                            }
                        }
                    }
                    Item { width: 1; height: 20 }
                    GetText {
                        width: parent.width
                        text: qsTr("অথবা কালারের জন্য HEX কোড দিতে পারেন")
                        tag: "p"
                    }
                    Item { width: 1; height: 10 }
                    InputBox1 {
                        id: hexBox
                        objectName: "folderHex"
                        width: parent.width
                        placeholder: qsTr("#FFFFFF")
                        errorText: editorState.hexError
                        onValueChange: (text) => editorState.hexChanged(text)
                        onSubmitted: editorState.save(nameBox.text)
                    }
                    Item { width: 1; height: 50 }
                    XCardTile {
                        objectName: "folderSave"
                        width: parent.width
                        enabled: editorState.hexError === ""
                        opacity: enabled ? 1 : 0.5
                        titleText: editorState.buttonText
                        titleIcon: editorState.editMode ? "edit" : "add"
                        titleTag: "h4"
                        onTapped: editorState.save(nameBox.text)
                    }
                    XCardTile {
                        objectName: "folderDelete"
                        visible: editorState.editMode
                        width: parent.width
                        color: "#f44336"
                        titleText: qsTr("DELETE")
                        titleIcon: "delete"
                        titleTag: "h4"
                        titleColor: ThemeProvider.col.textOnAccent
                        onTapped: {
                            deleteDialog.message = editorState.deleteQuestion()
                            deleteDialog.open()
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
