pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// What happened to the database files (a damaged file kept aside, a folder where nothing can
// be written), one notice at a time; each is shown once and goes when the user closes it.
Dialog {
    id: root

    readonly property string message: StorageNotice.pending.length > 0 ? StorageNotice.pending[0] : ""

    function showNext(): void {
        if (!root.visible && root.message !== "")
            root.open()
    }

    objectName: "storageNoticeDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 480, 480)
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 24
    topPadding: 20
    title: qsTr("স্টোরেজ")
    PopupAccess.name: root.title

    background: Rectangle {
        color: ThemeProvider.col.backgroundCard
        radius: 4
    }

    header: GetText {
        text: root.title
        tag: "h4"
        weight: Font.DemiBold
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    contentItem: GetText {
        objectName: "storageNoticeText"
        text: root.message
        tag: "p"
        fontFamily: "NotoSans"
    }

    footer: DialogFooter {
        DialogButton {
            objectName: "storageNoticeOk"
            text: qsTr("ঠিক আছে")
            primary: true
            onTapped: root.close()
        }
    }

    onClosed: StorageNotice.dismiss()
    Component.onCompleted: showNext()

    Connections {
        target: StorageNotice
        function onPendingChanged() { root.showNext() }
    }
}
