pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// Where a note's new photo comes from: the camera (phones only) or an existing picture (the
// gallery on phones, the file-open dialog on desktops). `target` runs the upload: the notes sheet's
// state or the note-photo viewer (both have uploadAttachment(source)).
BottomSheet {
    id: root

    property var target
    property bool cameraAvailable: false

    objectName: "photoSourceSheet"
    bottomSpace: sz.setHeight(26)

    function choose(source) {
        const target = root.target
        root.close()
        target.uploadAttachment(source)
    }

    ColumnLayout {
        objectName: "sourceRows"
        width: parent.width
        spacing: 0

        Repeater {
            model: [
                { label: "Prendre une photo", icon: "../assets/icons/photo_camera.svg", source: ImagePickerSource.Camera, name: "cameraRow" },
                { label: "Choisir une photo existante", icon: "../assets/icons/image.svg", source: ImagePickerSource.Gallery, name: "galleryRow" }
            ]
            ItemDelegate {
                id: row
                required property var modelData
                required property int index
                objectName: modelData.name
                Layout.fillWidth: true
                focus: index === 1
                enabled: index === 1 || root.cameraAvailable
                opacity: enabled ? 1 : 0.5
                Accessible.name: modelData.label
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.choose(modelData.source)
                // The icon stands 16 from the sheet's edge, the text 16 after it.
                leftPadding: root.sz.setWidth(Theme.spaceL)
                contentItem: RowLayout {
                    spacing: root.sz.setWidth(Theme.spaceL)
                    IconImage {
                        objectName: "sourceIcon"
                        source: row.modelData.icon
                        color: Theme.backIcon
                        sourceSize.width: root.sz.setHeight(28)
                        sourceSize.height: root.sz.setHeight(28)
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.modelData.label
                        color: Theme.backIcon
                        font.pixelSize: root.sz.setSp(16)
                    }
                }
                background: Rectangle {
                    color: row.hovered ? Theme.primaryHover : "transparent"
                }
                FocusRing { gap: -2 }
                PointerCursor {}
            }
        }
    }
}
