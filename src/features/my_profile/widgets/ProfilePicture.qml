import QtQuick
import Kavro.Core

// The profile pages' picture in a box with rounded corners, fetched with the bearer token
// alone; the placeholder while it loads and when there is none.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string address
    readonly property bool loaded: picture.ready
    // The box's corners, which what lies over the picture follows too.
    readonly property real radius: sz.setRadius(20)

    implicitWidth: sz.setHeight(120)
    implicitHeight: implicitWidth

    // Drawn once it is had: an account without one keeps the placeholder.
    RoundedImage {
        objectName: "profilePicturePlaceholder"
        anchors.fill: parent
        visible: !root.loaded
        radius: root.radius
        source: "qrc:/Kavro/Features/MyProfile/assets/images/profile_image_placeholder.svg"
    }
    ProfileNetworkPicture {
        id: picture

        objectName: "profilePicture"
        anchors.fill: parent
        radius: root.radius
        address: root.address
    }
}
