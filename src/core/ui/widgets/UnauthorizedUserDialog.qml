import QtQuick
import QtQuick.Controls
import Kavro.Core

// The sign-in-expiry dialog. It cannot be dismissed: its only button leads back to the intro
// screen, removing every route and dialog. It opens with the keys on that button, so that Enter
// presses it; its ring shows when the keyboard was in use (the navigator's overlay focus).
Dialog {
    id: dialog

    readonly property var sizing: SizeConfigExtension.context

    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    topPadding: 0
    bottomPadding: 0

    background: Rectangle {
        color: Theme.surface
        radius: dialog.sizing.setRadius(32)
    }

    contentItem: Flickable {
        // The readable width on wide windows.
        implicitWidth: dialog.sizing.readableWidth(dialog.sizing.setWidthFraction(0.8))
        implicitHeight: dialog.sizing.setHeightFraction(0.6)
        contentHeight: contentItem.childrenRect.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            width: parent.width

            Item { width: 1; height: dialog.sizing.setHeight(50) }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                height: dialog.sizing.setHeightFraction(0.35)
                width: parent.width
                fillMode: Image.PreserveAspectFit
                sourceSize.height: height
                source: "qrc:/Kavro/Core/ui/assets/images/unauthorized_user.svg"
            }
            Item { width: 1; height: dialog.sizing.setHeight(10) }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                leftPadding: dialog.sizing.setWidth(Theme.spaceS)
                rightPadding: dialog.sizing.setWidth(Theme.spaceS)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Déconnecté"
                color: Theme.accent
                font.weight: Font.DemiBold
                font.pixelSize: dialog.sizing.setSp(32)
            }
            Item { width: 1; height: dialog.sizing.setHeight(Theme.spaceXs) }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                leftPadding: dialog.sizing.setWidth(Theme.spaceXl)
                rightPadding: dialog.sizing.setWidth(Theme.spaceXl)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Vous avez été déconnecté car vous êtes connecté depuis un autre appareil."
                color: Theme.textDark
                font.weight: Font.Normal
                font.pixelSize: dialog.sizing.setSp(16)
            }
        }
    }

    footer: Item {
        implicitHeight: returnButton.height + dialog.sizing.setHeight(Theme.spaceXs)

        Button {
            id: returnButton
            objectName: "returnButton"
            anchors.right: parent.right
            anchors.rightMargin: dialog.sizing.setWidth(14)
            anchors.top: parent.top
            // Sized with its text, as the other dialogs' buttons (at least its text's width with
            // room on both sides): the window's width does not stretch it.
            width: Math.max(dialog.sizing.setSp(100), contentItem.implicitWidth + 2 * dialog.sizing.setSp(16))
            height: dialog.sizing.setHeight(48)
            text: "Retour"
            focus: true
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            font.pixelSize: dialog.sizing.setSp(16)
            font.weight: Font.DemiBold
            contentItem: Text {
                textFormat: Text.PlainText
                text: returnButton.text
                font: returnButton.font
                color: Theme.onPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: dialog.sizing.setRadius(32)
                color: returnButton.down ? Theme.primaryPressed : Theme.primary

                ButtonShadow {
                    objectName: "buttonShadow"
                    z: -1
                    radius: parent.radius
                    color: Theme.primary
                }
            }
            FocusRing { cornerRadius: dialog.sizing.setRadius(32) }
            PointerCursor {}
            onClicked: UnauthorizedUserService.redirectToIntroScreen()
        }
    }
}
