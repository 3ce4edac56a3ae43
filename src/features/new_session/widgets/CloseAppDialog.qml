import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession

// The dialog that the window's close button opens while a session plays: "Annuler" keeps the
// window, "Fermer" saves the resume data and closes the window once they are saved.
Popup {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property SessionWindowGuard guard
    property bool closing: false

    parent: Overlay.overlay
    width: parent ? Math.min(parent.width - 48, 420) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    focus: true
    padding: 24

    background: Rectangle {
        color: Theme.surface
        radius: 28
    }

    // It opens on "Annuler", which changes nothing: the keys go to it (its ring shows while the
    // keyboard is in use).
    onVisibleChanged: if (visible) FocusOwner.give(cancel)
    onClosed: if (root.guard) root.guard.closeDialogGone()

    ColumnLayout {
        width: parent.width
        spacing: 16

        Label {
            textFormat: Text.PlainText
            text: "Kavro"
            color: Theme.textDark
            font.pixelSize: 22
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Voulez-vous vraiment fermer l'application?"
            color: Theme.backIcon
            font.pixelSize: 16
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            DialogButton {
                id: cancel
                objectName: "cancelButton"
                focus: true
                text: "Annuler"
                textColor: Theme.backIcon
                fillColor: Theme.mutedText
                enabled: !root.closing
                onClicked: root.close()
            }
            DialogButton {
                objectName: "closeButton"
                text: "Fermer"
                textColor: Theme.onPrimary
                fillColor: Theme.primary
                busy: root.closing
                enabled: !root.closing
                onClicked: {
                    root.closing = true
                    if (root.guard)
                        root.guard.confirmClose()
                }
            }
        }
    }

    component DialogButton: Button {
        id: button

        property color textColor
        property color fillColor
        property bool busy: false

        implicitWidth: 100
        implicitHeight: 40
        flat: true
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: Item {
            Label {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                visible: !button.busy
                text: button.text
                color: button.textColor
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            SmallSpinner {
                objectName: "closingSpinner"
                anchors.centerIn: parent
                visible: button.busy
                width: 20
                height: 20
            }
        }
        background: Rectangle {
            radius: 32
            color: button.fillColor
        }
        FocusRing { cornerRadius: button.height / 2 }

        PointerCursor {}
    }
}
