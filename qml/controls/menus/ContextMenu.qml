pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// What a long press offers on a phone, as a menu for the desktop: opened by the right button
// at the pointer, or by the Menu key or Shift+F10 over the item with its first entry current.
// It takes the colours of the palette shown.
Menu {
    id: root

    // Opens at a point of `item`, where the pointer is.
    function openAt(item: Item, x: real, y: real): void {
        popup(item, x, y)
    }
    // Opens for the keyboard: inside the item near its top left corner, so that it is seen
    // next to what it is about, with the first entry ready for Enter.
    function openFor(item: Item): void {
        popup(item, Math.min(24, item.width / 2), Math.min(24, item.height / 2))
        currentIndex = 0
    }

    objectName: "contextMenu"
    PopupAccess.name: root.title !== "" ? root.title : qsTr("অপশন")
    // As wide as the widest entry, so that no entry is cut.
    width: {
        let widest = 200
        for (let i = 0; i < root.count; ++i)
            widest = Math.max(widest, root.itemAt(i).implicitWidth + root.leftPadding + root.rightPadding)
        return widest
    }
    font.family: ThemeProvider.appFont
    font.pixelSize: ThemeProvider.tagSize("p")
    Material.theme: ThemeProvider.col.backgroundCard.hslLightness < 0.5 ? Material.Dark : Material.Light
    Material.background: ThemeProvider.col.backgroundCard
    Material.foreground: ThemeProvider.col.text
    Material.accent: ThemeProvider.col.accent

    // A plain card with an outline: the style's shadow is a layer effect that not every
    // renderer draws, which would leave the entries on no background at all.
    background: Rectangle {
        implicitWidth: 200
        radius: 5
        color: ThemeProvider.col.backgroundCard
        border.width: 1
        border.color: ThemeProvider.col.border
    }
}
