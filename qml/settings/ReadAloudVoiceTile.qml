// Not bound: the trailing value is a component handed to XTile's Loader, which Qt 6.4 cannot
// give a bound component.
import QtQuick
import Velmora

// The settings' voice for reading aloud: the chosen one of the engine's Bengali voices, and a
// tap chooses another in the options dialog; the choice is remembered and is the voice of every
// reader. Without a Bengali voice the row says which package brings one and does nothing.
XCardTile {
    id: root

    readonly property alias readAloud: readAloud
    readonly property alias dialog: dialog
    // The voices as {id, name, label}; each one's label, in the engine's order, and the chosen
    // one's.
    readonly property var voices: readAloud.voices
    readonly property list<string> labels: root.voices.map((voice) => voice.label)
    readonly property string chosenLabel: {
        const chosen = root.voices.find((voice) => voice.id === readAloud.voiceId)
        return chosen ? chosen.label : ""
    }

    objectName: "settingsReadAloudVoice"
    titleText: qsTr("পড়ে শোনানোর কণ্ঠ")
    subtitle: readAloud.hasVoice ? "" : readAloud.message
    interactive: readAloud.hasVoice
    trailing: root.chosenLabel === "" ? null : valueText
    onTapped: {
        dialog.current = root.chosenLabel
        dialog.open()
    }

    // qmllint disable unqualified
    Component {
        id: valueText
        GetText {
            objectName: "settingsReadAloudVoiceValue"
            text: root.chosenLabel
            wrapMode: Text.NoWrap
        }
    }
    // qmllint enable unqualified

    ReadAloud {
        id: readAloud
    }

    OptionsDialog {
        id: dialog
        objectName: "settingsReadAloudVoiceDialog"
        key: "read_aloud_voice"
        title: root.titleText
        options: root.labels
        onPicked: (label) => {
            const index = root.labels.indexOf(label)
            if (index >= 0)
                readAloud.voiceId = root.voices[index].id
            dialog.close()
        }
    }
}
