pragma ComponentBehavior: Bound
import QtQuick

// Animates a Flickable's contentY to a position over 200 ms with an ease-out curve, then lets
// the list settle inside its bounds (a short list cannot stay scrolled).
NumberAnimation {
    id: root

    property: "contentY"
    duration: 200
    easing.type: Easing.OutCubic

    function scroll(flickable, topVal) {
        stop()
        target = flickable
        from = flickable.contentY
        to = topVal === undefined ? 0 : topVal
        start()
    }

    onFinished: if (target) target.returnToBounds()
}
