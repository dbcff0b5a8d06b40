pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The footer under archives and items: the site's name in Bengali script, which opens the
// site, and the motto.
Item {
    id: root

    property real marginBottom: 30

    implicitWidth: column.implicitWidth + 40
    implicitHeight: column.implicitHeight + 10 + marginBottom

    Rectangle {
        x: 20
        y: 10
        width: root.width - 40
        height: column.implicitHeight
        color: ThemeProvider.col.backgroundCard

        Column {
            id: column
            width: parent.width

            XInk {
                objectName: "footerDomain"
                anchors.horizontalCenter: parent.horizontalCenter
                accessibleName: Util.bengaliDomain
                onTapped: Util.launchURLInOS(Util.siteBaseUrl)

                GetText {
                    text: Util.bengaliDomain
                    tag: "p"
                    color: ThemeProvider.col.accent
                    weight: Font.Bold
                    wrapMode: Text.NoWrap
                }
            }
            GetText {
                objectName: "footerMotto"
                width: parent.width
                text: qsTr("সুখময় অনন্ত জীবনের সন্ধানে")
                tag: "p2"
                align: Text.AlignHCenter
            }
        }
    }
}
