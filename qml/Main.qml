pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

ApplicationWindow {
    id: window
    width: 500
    height: 800
    visible: true
    title: ""

    ContentOverview {
        id: overview
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            objectName: "heading"
            text: overview.loading ? "…" : "মোট লেখা: " + overview.total
            font.pixelSize: 22
            font.family: "Noto Sans Bengali"
        }

        Label {
            objectName: "error"
            visible: overview.error !== ""
            text: overview.error
            color: "firebrick"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        ListView {
            objectName: "counts"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: overview.rows
            delegate: RowLayout {
                required property var modelData
                width: ListView.view.width
                Label {
                    text: modelData.name
                    font.family: "Noto Sans Bengali"
                    font.pixelSize: 18
                    Layout.fillWidth: true
                }
                Label {
                    text: modelData.count
                    font.family: "Noto Sans Bengali"
                    font.pixelSize: 18
                }
            }
        }
    }
}
