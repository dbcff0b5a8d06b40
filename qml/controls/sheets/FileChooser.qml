pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The app's own file dialog, the same on every platform: the folder shown with a button to the
// one above, its sub-folders and the files that match the chosen filter, a file name field,
// the filter and the buttons. A tap opens a sub-folder or puts a file's name into the field; a
// double tap (or Enter) takes the file. A typed name is a file in the folder shown (or a path);
// naming a folder opens it. In save mode the accept button says "Save", defaultSuffix is added
// to a name without one, and an existing file is replaced only once the user agrees.
// chosen() hands over the file, after the dialog has closed.
Dialog {
    id: root

    property bool saveMode: false
    // Where the dialog starts; a folder that does not exist shows the home folder instead.
    property alias folder: listing.folder
    // Labels with their patterns in brackets: "Text files (*.txt)".
    property alias nameFilters: listing.nameFilters
    property string defaultSuffix
    property alias fileName: nameBox.text
    readonly property alias listing: listing
    readonly property string acceptText: saveMode ? qsTr("সেভ করুন") : qsTr("খুলুন")
    // Why the typed name cannot be taken; empty when nothing is wrong.
    property string problem

    signal chosen(url file)

    PopupAccess.name: root.title !== "" ? root.title : root.acceptText

    // Takes the typed name: a folder opens, a file is handed over (in save mode once an existing
    // one may be replaced), a missing file to open is named as missing.
    function acceptName() {
        if (nameBox.text.trim() === "")
            return
        const file = listing.fileFor(nameBox.text, root.saveMode ? root.defaultSuffix : "")
        if (listing.isFolder(file)) {
            listing.folder = file
            nameBox.text = ""
            return
        }
        if (root.saveMode && listing.exists(file)) {
            replaceDialog.file = file
            replaceDialog.message = qsTr("“%1” আগে থেকেই আছে। নতুনটি দিয়ে বদলে দেবেন?").arg(nameBox.text)
            replaceDialog.open()
            return
        }
        if (!root.saveMode && !listing.exists(file)) {
            root.problem = qsTr("এখানে “%1” নামে কোন ফাইল নেই।").arg(nameBox.text)
            return
        }
        root.finish(file)
    }
    function finish(file: url) {
        root.close()
        root.chosen(file)
    }
    // A row of the listing was tapped (twice when `twice`).
    function activate(name: string, isFolder: bool, file: url, twice: bool) {
        root.problem = ""
        if (isFolder) {
            listing.folder = file
        } else {
            nameBox.text = name
            if (twice)
                root.acceptName()
        }
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 560, 560)
    height: Math.min(parent ? parent.height - 40 : 600, 600)
    modal: true
    padding: 20
    topPadding: 12

    onAboutToShow: {
        root.problem = ""
        listing.refresh()
    }
    onOpened: nameBox.field.forceActiveFocus()

    FolderListing {
        id: listing
    }

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 4
    }

    header: GetText {
        objectName: "chooserTitle"
        text: root.title
        tag: "h4"
        weight: Font.DemiBold
        leftPadding: 20
        rightPadding: 20
        topPadding: 20
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }

    contentItem: root.body

    // Declared apart so that its parts can be named (a named part of the deferred contentItem
    // would not be deferred anyway).
    readonly property Item body: Item {
        Row {
            id: pathRow
            width: parent.width
            spacing: 8

            IconBtn {
                objectName: "chooserUp"
                enabled: listing.canGoUp
                opacity: enabled ? 1 : 0.4
                iconName: "arrow_upward"
                iconColor: ThemeProvider.col.text
                toolTip: qsTr("উপরের ফোল্ডার")
                onClicked: {
                    root.problem = ""
                    listing.up()
                }
            }
            GetText {
                objectName: "chooserFolder"
                width: pathRow.width - 56
                anchors.verticalCenter: parent.verticalCenter
                text: listing.folderPath
                tag: "p2"
                wrapMode: Text.NoWrap
                elide: Text.ElideLeft
            }
        }

        ListView {
            id: entries
            objectName: "chooserList"
            anchors.top: pathRow.bottom
            anchors.topMargin: 4
            anchors.bottom: nameBox.top
            anchors.bottomMargin: 8
            width: parent.width
            clip: true
            model: listing
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: listing.folderPath

            delegate: Entry {
                onClicked: {
                    entries.currentIndex = index
                    root.activate(fileName, isFolder, fileUrl, false)
                }
                // A folder has opened at the first click already.
                onDoubleClicked: {
                    if (!isFolder)
                        root.activate(fileName, isFolder, fileUrl, true)
                }
            }

            Keys.onReturnPressed: {
                const entry = entries.currentItem as Entry
                if (entry)
                    root.activate(entry.fileName, entry.isFolder, entry.fileUrl, true)
            }

            GetText {
                anchors.centerIn: parent
                width: parent.width - 40
                visible: entries.count === 0 && listing.error === ""
                text: qsTr("এখানে কোন ফোল্ডার বা মেলে এমন ফাইল নেই।")
                tag: "p2"
                align: Text.AlignHCenter
            }
        }

        InputBox1 {
            id: nameBox
            objectName: "chooserName"
            anchors.bottom: problemRow.top
            anchors.bottomMargin: 4
            width: parent.width
            placeholder: qsTr("ফাইলের নাম")
            onValueChange: root.problem = ""
            // The field lets go of the focus when submitted; it keeps the keys while the
            // chooser stays (a folder opened, a problem shown, the question to replace declined).
            onSubmitted: {
                nameBox.field.forceActiveFocus()
                root.acceptName()
            }
        }

        Row {
            id: problemRow
            anchors.bottom: filterRow.top
            anchors.bottomMargin: visible ? 4 : 0
            width: parent.width
            height: visible ? implicitHeight : 0
            spacing: 4
            visible: problemText.text !== ""

            MaterialIcon {
                icon: "error_outline"
                size: 16
            }
            GetText {
                id: problemText
                objectName: "chooserProblem"
                width: problemRow.width - 20
                text: root.problem !== "" ? root.problem : listing.error
                tag: "p3"
            }
        }

        Row {
            id: filterRow
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 8

            GetText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("দেখান")
                tag: "p2"
                wrapMode: Text.NoWrap
            }
            ComboBox {
                objectName: "chooserFilter"
                width: filterRow.width - 60
                model: listing.nameFilters
                currentIndex: listing.filterIndex
                Accessible.name: qsTr("যে ফাইলগুলো দেখাবে")
                onActivated: (index) => { listing.filterIndex = index }
            }
        }
    }

    footer: DialogFooter {
        DialogButton {
            objectName: "chooserCancel"
            text: qsTr("বাতিল")
            onTapped: root.close()
        }
        DialogButton {
            objectName: "chooserAccept"
            text: root.acceptText
            primary: true
            interactive: nameBox.text.trim() !== ""
            opacity: interactive ? 1 : 0.5
            label.objectName: "chooserAcceptText"
            onTapped: root.acceptName()
        }
    }

    // One row of the listing.
    component Entry: XTile {
        required property int index
        required property string fileName
        required property bool isFolder
        required property url fileUrl

        objectName: "chooserEntry_" + fileName
        width: ListView.view ? ListView.view.width : 0
        title: fileName
        leadingIcon: isFolder ? "folder" : "description"
        color: ListView.isCurrentItem && ListView.view.activeFocus ? ThemeProvider.col.muted : "transparent"
    }

    DialogConfirm {
        id: replaceDialog
        // The file that would be replaced.
        property url file

        objectName: "chooserReplace"
        // Above this dialog, in the same overlay.
        parent: root.parent
        title: qsTr("বদলে দেবেন?")
        titleTag: "p"
        onYes: root.finish(replaceDialog.file)
    }
}
