import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyProfile

// The about page: what the application offers, and its privacy policy and terms of service
// (opened outside the application).
ScrollPage {
    id: root


    // A link in the accent colour with its launch icon.
    component LinkButton: AbstractButton {
        id: link

        readonly property sizeContext sz: SizeConfigExtension.context

        implicitWidth: linkRow.implicitWidth
        implicitHeight: linkRow.implicitHeight + link.sz.setHeight(Theme.spaceS)
        focusPolicy: Qt.StrongFocus
        Accessible.name: link.text
        Keys.onReturnPressed: link.clicked()
        Keys.onEnterPressed: link.clicked()

        contentItem: Item {}
        background: Item {}
        FocusRing { cornerRadius: 4; gap: 0 }

        Row {
            id: linkRow

            anchors.verticalCenter: parent.verticalCenter
            spacing: link.sz.setWidth(Theme.spaceXs)

            Label {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: link.text
                color: Theme.accent
                font.pixelSize: link.sz.setSp(16)
                font.weight: Font.DemiBold
            }
            // The launch icon, in the link's colour.
            IconImage {
                objectName: "launchIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: link.sz.setSp(18)
                height: width
                source: "qrc:/Kavro/Features/MyProfile/assets/icons/open_in_new.svg"
                sourceSize.width: width
                sourceSize.height: height
                color: Theme.accent
            }
        }

        PointerCursor {}
    }

    maximumColumnWidth: 640
    endSpace: root.sz.setHeight(Theme.spaceXl)

    MyProfileAboutViewState { id: viewState }

    CustomBackButton {
        objectName: "backButton"
        Layout.topMargin: root.sz.setHeight(23)
        onClicked: NavigationService.pop()
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        spacing: root.sz.setHeight(10)

        Label {
            textFormat: Text.PlainText
            Layout.topMargin: root.sz.setHeight(Theme.spaceL)
            text: "À propos"
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(24)
            font.weight: Font.DemiBold
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "Kavro est une plateforme de préparation pour les examens de médecine. Elle couvre les examens de l'année ainsi que l'examen d'accès au résidanat."
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
            wrapMode: Text.Wrap
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "Avec Kavro vous pouvez :"
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
        }
        TextWithBullet { text: "Consulter une base de données de plus de 40000 QCM, 41 modules et 500 cours." }
        TextWithBullet { text: "Rechercher des QCM et cas cliniques par mot clé." }
        TextWithBullet { text: "Simuler des examens avec des conditions réelles." }
        TextWithBullet { text: "Créer des collections de QCM favoris." }

        LinkButton {
            objectName: "privacyPolicyLink"
            Layout.topMargin: root.sz.setHeight(Theme.spaceXl)
            text: "Politique de confidentialité "
            onClicked: viewState.launchURL(true)
        }
        LinkButton {
            objectName: "termsLink"
            text: "Termes et conditions de service "
            onClicked: viewState.launchURL(false)
        }
    }
}
