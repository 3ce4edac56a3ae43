import QtQuick
import Kavro.Core

// The profile pages' picture in a box with rounded corners, fetched with the bearer token
// alone; the placeholder while it loads and when there is none.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string address
    readonly property bool loaded: picture.status === Image.Ready

    implicitWidth: sz.setHeight(120)
    implicitHeight: implicitWidth

    Rectangle {
        id: frame

        anchors.fill: parent
        color: Theme.mutedText
        clip: true

        Image {
            anchors.fill: parent
            visible: !root.loaded
            source: "qrc:/Kavro/Features/MyProfile/assets/images/profile_image_placeholder.svg"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectCrop
        }
        Image {
            id: picture

            objectName: "profilePicture"
            anchors.fill: parent
            source: root.address.length > 0 ? NetworkImages.bearerOnlySource(root.address, NetworkImages.revision) : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: false
        }
    }
}
