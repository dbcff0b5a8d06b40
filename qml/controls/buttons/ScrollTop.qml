pragma ComponentBehavior: Bound
import QtQuick

// Animates a Flickable's contentY to a position over 200 ms with an ease-out curve, then lets
// the list settle inside its bounds (a short list cannot stay scrolled).
NumberAnimation {
    id: root

    property: "contentY"
    duration: 200
    easing.type: Easing.OutCubic

    // The Flickable of the last scroll.
    property Flickable flickable: null

    function scroll(flickable: Flickable, topVal: real) {
        stop()
        root.flickable = flickable
        target = flickable
        from = flickable.contentY
        to = topVal
        start()
    }

    onFinished: if (root.flickable) root.flickable.returnToBounds()
}
