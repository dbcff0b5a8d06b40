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
    // Whether the ring of "Clear all" showed when it was pressed.
    property bool clearAllRing: false

    // A removal takes the row at `index` away: once it is gone, the focus goes to the row
    // that takes its place (the one above when it was the last), or to the empty list.
    signal focusGone(int index, bool ring)

    objectName: "pageHistory"
    title: qsTr("পড়ার ইতিহাস")
    isLoading: historyState.loading
    loadError: historyState.error
    loadErrorName: "historyLoadError"
    onRetry: historyState.reload()
    actions: [
        IconBtn {
            id: clearAllButton
            objectName: "historyClearAll"
            iconName: "delete_sweep"
            toolTip: qsTr("সব মুছে ফেলুন")
            enabled: historyState.model.count > 0
            opacity: enabled ? 1 : 0.4
            onClicked: {
                root.clearAllRing = clearAllButton.visualFocus
                clearDialog.open()
            }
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
        onYes: {
            // The button is disabled once nothing is left: the focus goes to the empty list.
            root.focusGone(0, root.clearAllRing)
            historyState.clearAll()
        }
    }

    // qmllint disable unqualified
    Component {
        id: historyBody

        Item {
            ListView {
                id: list
                // The row to focus once the removal shows (-1 for none), with its ring.
                property int focusIndex: -1
                property bool focusRing: false

                function focusAfterRemoval() {
                    if (list.focusIndex < 0)
                        return
                    if (list.count === 0) {
                        list.focusIndex = -1
                        Util.giveFocus(emptyState, list.focusRing)
                        return
                    }
                    const index = Math.min(list.focusIndex, list.count - 1)
                    list.focusIndex = -1
                    list.positionViewAtIndex(index, ListView.Contain)
                    list.forceLayout()
                    const row = list.itemAtIndex(index) as HistoryRow
                    if (row !== null)
                        Util.giveFocus(row.openButton, list.focusRing)
                }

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
                    id: row
                    required property int index

                    x: (list.width - width) / 2
                    width: list.rowWidth
                    onRemoveRequested: (ring) => {
                        root.focusGone(row.index, ring)
                        historyState.remove(postId)
                    }
                }
                onCountChanged: if (focusIndex >= 0) Qt.callLater(list.focusAfterRemoval) // qmllint disable type

                Connections {
                    target: root
                    function onFocusGone(index: int, ring: bool) {
                        list.focusIndex = index
                        list.focusRing = ring
                    }
                }
            }
            // No focus stop of its own: it takes the focus when the last row goes, so that a
            // screen reader says the list is empty.
            Control {
                id: emptyState
                objectName: "historyEmptyState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 420)
                visible: historyState.model.count === 0
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.StaticText
                Accessible.name: (contentItem as GetText).text

                contentItem: GetText {
                    objectName: "historyEmpty"
                    text: qsTr("এখনো কিছু পড়া হয় নি। যে কনটেন্ট খুলবেন, তা এখানে দেখাবে, সবশেষেরটি সবার আগে।")
                    align: Text.AlignHCenter
                }
                FocusRing {
                    objectName: "focusRing"
                    radius: 5
                    shown: emptyState.visualFocus
                }
            }
            BrowseKeys {
                flickable: list
            }
        }
    }
    // qmllint enable unqualified
}
