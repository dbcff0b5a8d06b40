// No bound component behaviour here: the body and floating-button components are handed to
// LoadingScaffold, which creates them in its own context.
import QtQuick
import Velmora

// Stands in for a screen that is not built yet: an app bar with a back button and a notice.
LoadingScaffold {
    id: root

    property string routeName

    objectName: "pagePlaceholder"
    title: routeName
    showBack: true
    body: Component {
        Item {
            GetText {
                objectName: "placeholderText"
                anchors.centerIn: parent
                width: parent.width - 40
                text: qsTr("এই পাতাটি এখনো তৈরি হচ্ছে\nThis screen is not built yet.")
                tag: "p"
                align: Text.AlignHCenter
            }
        }
    }
}
