import QtQuick
import QtQuick.Controls
import Kavro.Core

// The sign-in-expiry dialog. It cannot be dismissed: its only button leads back to the intro
// screen, removing every route and dialog.
Dialog {
    id: dialog

    // Window size and the scale factors of the 375 x 812 design.
    readonly property real screenWidth: parent ? parent.width : 375
    readonly property real screenHeight: parent ? parent.height : 812
    readonly property real widthScale: screenWidth / 375
    readonly property real heightScale: screenHeight / 812
    readonly property real textScale: Math.min(widthScale, heightScale)

    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    topPadding: 0
    bottomPadding: 0

    background: Rectangle {
        color: "white"
        radius: 32 * dialog.textScale
    }

    contentItem: Flickable {
        implicitWidth: dialog.screenWidth * 0.8
        implicitHeight: dialog.screenHeight * 0.6
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            width: parent.width

            Item { width: 1; height: 50 * dialog.heightScale }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                height: dialog.screenHeight * 0.35
                width: parent.width
                fillMode: Image.PreserveAspectFit
                sourceSize.height: height
                source: "qrc:/Kavro/Core/ui/assets/images/unauthorized_user.svg"
            }
            Item { width: 1; height: 10 * dialog.heightScale }
            Text {
                width: parent.width
                leftPadding: 8 * dialog.widthScale
                rightPadding: 8 * dialog.widthScale
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Déconnecté"
                color: "#FD7E62"
                font.weight: Font.DemiBold
                font.pixelSize: 32 * dialog.textScale
            }
            Item { width: 1; height: 4 * dialog.heightScale }
            Text {
                width: parent.width
                leftPadding: 24 * dialog.widthScale
                rightPadding: 24 * dialog.widthScale
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Vous avez été déconnecté car vous êtes connecté depuis un autre appareil."
                color: "#00232A"
                font.weight: Font.Normal
                font.pixelSize: 16 * dialog.textScale
            }
        }
    }

    footer: Item {
        implicitHeight: returnButton.height + 4 * dialog.heightScale

        Button {
            id: returnButton
            objectName: "returnButton"
            anchors.right: parent.right
            anchors.rightMargin: 14 * dialog.widthScale
            anchors.top: parent.top
            width: 100 * dialog.widthScale
            height: 48 * dialog.heightScale
            text: "Retour"
            font.pixelSize: 16 * dialog.textScale
            font.weight: Font.DemiBold
            contentItem: Text {
                text: returnButton.text
                font: returnButton.font
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 32 * dialog.textScale
                color: returnButton.down ? Qt.darker("#03738C", 1.2) : "#03738C"
            }
            onClicked: UnauthorizedUserService.redirectToIntroScreen()
        }
    }
}
