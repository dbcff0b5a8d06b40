pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The reading time ("N MIN READ") beside the timer icon, for the post types that show one.
IconLabelWrap {
    required property post post

    objectName: "uiEstimated"
    visible: label !== ""
    icon: "timer"
    label: post.estimatedLabel
}
