pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The writer mark, 15 × 15, in the palette's text colour (tinted by the "tinted" image
// provider, so it needs no shader and looks the same under every renderer).
Image {
    width: 15
    height: 15
    sourceSize.width: 30
    sourceSize.height: 30
    smooth: true
    source: "image://tinted/" + String(ThemeProvider.col.text).slice(1) + "/assets/images/feather-alt.png"
}
