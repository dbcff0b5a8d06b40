pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The app bar's search button.
IconBtn {
    objectName: "btnSearch"
    iconName: "search"
    toolTip: qsTr("সার্চ")
    onClicked: XRoute.search()
}
