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

    // The picture is given to the view only once it is had: an account without one keeps the
    // placeholder.
    ProfilePictureSource {
        id: pictureSource
        objectName: "profilePictureSource"
        address: root.address
    }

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
            source: pictureSource.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: false
        }
    }
}
