// No bound component behaviour here: the body is a component handed to LoadingScaffold,
// which creates it in its own context, so the linter cannot follow the ids the body uses and
// its "unqualified" check is off inside it.
import QtQuick
import QtQuick.Controls
import Velmora

// The reading history: every item opened, the one opened last first, with its archive, when
// it was opened and how far it was read. A row opens its item at the place reached, or leaves
// the history; "Clear all" asks first. Up/Down and Page Up/Down move through the list.
LoadingScaffold {
    id: root

    readonly property alias pageState: historyState
    readonly property alias clearDialog: clearDialog

    objectName: "pageHistory"
    title: qsTr("পড়ার ইতিহাস")
    isLoading: historyState.loading
    loadError: historyState.error
    loadErrorName: "historyLoadError"
    onRetry: historyState.reload()
    actions: [
        IconBtn {
            objectName: "historyClearAll"
            iconName: "delete_sweep"
            toolTip: qsTr("সব মুছে ফেলুন")
            enabled: historyState.model.count > 0
            opacity: enabled ? 1 : 0.4
            onClicked: clearDialog.open()
        }
    ]
    body: historyBody

    PageHistoryState {
        id: historyState
    }

    DialogConfirm {
        id: clearDialog
        objectName: "historyClearDialog"
        title: qsTr("পড়ার ইতিহাস মুছে ফেলবেন?")
        message: qsTr("প্রতিটি কনটেন্ট কোথায় পড়া থেমেছিল আর কতটা পড়া হয়েছে, সব মুছে যাবে।")
        onYes: historyState.clearAll()
    }

    // qmllint disable unqualified
    Component {
        id: historyBody

        Item {
            ListView {
                id: list
                // The rows' width: the reader's column, with a margin on narrow windows.
                readonly property real rowWidth: Math.min(width - 24, XSize.getSpaceSingle(width).maxWidth)

                objectName: "historyList"
                anchors.fill: parent
                topMargin: 12
                bottomMargin: 12
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: historyState.model
                ScrollBar.vertical: ScrollBar {}

                delegate: HistoryRow {
                    x: (list.width - width) / 2
                    width: list.rowWidth
                    onRemoveRequested: historyState.remove(postId)
                }
            }
            GetText {
                objectName: "historyEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 420)
                visible: historyState.model.count === 0
                text: qsTr("এখনো কিছু পড়া হয় নি। যে কনটেন্ট খুলবেন, তা এখানে দেখাবে, সবশেষেরটি সবার আগে।")
                align: Text.AlignHCenter
            }
            BrowseKeys {
                flickable: list
            }
        }
    }
    // qmllint enable unqualified
}
