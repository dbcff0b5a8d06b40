// No bound component behaviour here: the body and the rows' trailing parts are components
// handed to LoadingScaffold and XTile, whose Loaders Qt 6.4 cannot give bound components.
// Without it, Qt 6.4's qmllint cannot follow the ids those components use, so its
// "unqualified" check is off inside them.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// The settings: theme, interface font and content font chosen in dialogs, image loading, the
// shuffled first page and opening the last item at start as switches, the content size in
// steps of 0.25, the voice that reads aloud, a fetch of new content from the site, and clearing
// the reading history after a question. Until the stored theme has been read only a progress indicator shows,
// and when it cannot be read, why, with Retry.
LoadingScaffold {
    id: root

    readonly property alias pageState: settingsState
    readonly property alias optionsDialog: optionsDialog
    readonly property alias fetchDialog: fetchDialog
    readonly property alias clearHistoryDialog: clearHistoryDialog

    function showOptions(key: string) {
        optionsDialog.key = key
        optionsDialog.title = settingsState.title(key)
        optionsDialog.options = settingsState.options(key)
        optionsDialog.current = settingsState.current(key)
        optionsDialog.note = settingsState.note(key)
        optionsDialog.open()
    }

    objectName: "pageSettings"
    title: qsTr("সেটিংস")
    isLoading: !settingsState.hasTheme
    loadError: settingsState.error
    actions: []
    body: settingsBody

    PageSettingsState {
        id: settingsState
        onChosen: optionsDialog.close()
    }
    Component.onCompleted: settingsState.load()
    // The text size changed elsewhere (Ctrl+Plus, Ctrl+Minus, Ctrl+0): the screen reads it again.
    Connections {
        target: ThemeProvider
        function onFontSizeChanged() {
            if (settingsState.fontSize !== ThemeProvider.fontSize)
                settingsState.load()
        }
    }
    onRetry: settingsState.retry()

    OptionsDialog {
        id: optionsDialog
        onPicked: (value) => settingsState.choose(optionsDialog.key, value)
    }

    FetchDialog {
        id: fetchDialog
        running: settingsState.fetching
    }

    DialogConfirm {
        id: clearHistoryDialog
        objectName: "settingsClearHistoryDialog"
        title: qsTr("পড়ার ইতিহাস মুছে ফেলবেন?")
        message: qsTr("প্রতিটি কনটেন্ট কোথায় পড়া থেমেছিল আর কতটা পড়া হয়েছে, সব মুছে যাবে।")
        onYes: settingsState.clearReadingHistory()
    }

    // qmllint disable unqualified
    Component {
        id: settingsBody

        Flickable {
            id: flick
            readonly property real boxWidth: Math.min(width, XSize.getSpaceSingle(width).maxWidth)

            objectName: "settingsFlick"
            contentHeight: Math.max(height, box.height)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Rectangle {
                id: box
                x: (flick.width - width) / 2
                y: Math.max(0, (flick.height - height) / 2)
                width: flick.boxWidth
                height: rows.implicitHeight + 40
                color: ThemeProvider.col.backgroundCard

                Column {
                    id: rows
                    x: 20
                    y: 20
                    width: box.width - 40

                    // The list settings and the switches of the settings table, in its order.
                    Repeater {
                        model: settingsState.choiceRows

                        XCardTile {
                            required property var modelData

                            objectName: "settings" + modelData.name
                            width: rows.width
                            titleText: modelData.title
                            trailing: Component {
                                GetText {
                                    objectName: "settings" + modelData.name + "Value"
                                    text: settingsState.values[modelData.key]
                                    wrapMode: Text.NoWrap
                                }
                            }
                            onTapped: root.showOptions(modelData.key)
                        }
                    }
                    Repeater {
                        model: settingsState.switchRows

                        XCardTile {
                            required property var modelData

                            objectName: "settings" + modelData.name
                            width: rows.width
                            titleText: modelData.title
                            trailing: Component {
                                Switch {
                                    objectName: "settings" + modelData.name + "Switch"
                                    // Moves once the value is stored, not on the tap.
                                    checkable: false
                                    focusPolicy: Qt.NoFocus
                                    checked: settingsState.values[modelData.key]
                                    Material.accent: ThemeProvider.col.accent
                                    // The tile, the focus stop, tells the state: Qt 6.4 gives a
                                    // switch that is not checkable the button role back.
                                    Accessible.name: modelData.title
                                    Accessible.ignored: true
                                    onClicked: settingsState.setSwitch(modelData.key, !checked)
                                }
                            }
                            tile.accessibleCheckable: true
                            tile.accessibleChecked: settingsState.values[modelData.key]
                            onTapped: settingsState.setSwitch(modelData.key, !settingsState.values[modelData.key])
                        }
                    }
                    XCardTile {
                        objectName: "settingsFontSize"
                        width: rows.width
                        titleText: settingsState.title("font_size")
                        interactive: false
                        trailing: Component {
                            Row {
                                Item {
                                    width: 45
                                    height: 45
                                    GetText {
                                        objectName: "settingsFontSizeValue"
                                        anchors.centerIn: parent
                                        text: settingsState.fontSizeText
                                        wrapMode: Text.NoWrap
                                    }
                                }
                                Item { width: 10; height: 45 }
                                XInk {
                                    objectName: "settingsFontSizePlus"
                                    width: 45
                                    height: 45
                                    horizontalPadding: 0
                                    verticalPadding: 0
                                    accessibleName: qsTr("ফন্ট বড় করুন")
                                    ToolTip.visible: button.hovered
                                    ToolTip.text: qsTr("ফন্ট বড় করুন")
                                    ToolTip.delay: 600
                                    onTapped: settingsState.stepFontSize(0.25)
                                    GetText {
                                        text: "+"
                                        tag: "h1"
                                        align: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        wrapMode: Text.NoWrap
                                    }
                                }
                                XInk {
                                    objectName: "settingsFontSizeMinus"
                                    width: 45
                                    height: 45
                                    horizontalPadding: 0
                                    verticalPadding: 0
                                    accessibleName: qsTr("ফন্ট ছোট করুন")
                                    ToolTip.visible: button.hovered
                                    ToolTip.text: qsTr("ফন্ট ছোট করুন")
                                    ToolTip.delay: 600
                                    onTapped: settingsState.stepFontSize(-0.25)
                                    GetText {
                                        text: "-"
                                        tag: "h1"
                                        align: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        wrapMode: Text.NoWrap
                                    }
                                }
                            }
                        }
                    }
                    ReadAloudVoiceTile {
                        width: rows.width
                    }
                    XCardTile {
                        objectName: "settingsFetch"
                        width: rows.width
                        titleText: qsTr("Fetch New Contents")
                        title: Component {
                            Column {
                                spacing: 2
                                GetText {
                                    text: qsTr("Fetch New Contents")
                                    tag: "p"
                                }
                                GetText {
                                    text: qsTr("This also automatically runs during app start.")
                                    tag: "p3"
                                }
                            }
                        }
                        onTapped: { settingsState.fetch(); fetchDialog.show() }
                    }
                    XCardTile {
                        objectName: "settingsClearHistory"
                        width: rows.width
                        titleText: qsTr("পড়ার ইতিহাস মুছে ফেলুন")
                        trailingIcon: "delete_sweep"
                        onTapped: clearHistoryDialog.open()
                    }
                    ClearMarksTile {
                        width: rows.width
                        pageState: settingsState
                    }
                }
            }

            BrowseKeys {
                flickable: flick
            }
        }
    }
    // qmllint enable unqualified
}
