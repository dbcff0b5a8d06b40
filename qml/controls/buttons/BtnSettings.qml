pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The app bar's settings button.
IconBtn {
    objectName: "btnSettings"
    iconName: "settings"
    toolTip: qsTr("সেটিংস")
    onClicked: XRoute.settings()
}
