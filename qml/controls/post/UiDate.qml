pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The item's readable date beside the date-range icon.
IconLabelWrap {
    required property post post

    objectName: "uiDate"
    icon: "date_range"
    label: post.readablePostDate
}
