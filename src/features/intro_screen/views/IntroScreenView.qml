import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.IntroScreen

// The welcome screen of a user who is not signed in: leads to login and registration.
Page {
    id: root

    PageFocus.firstControl: signInButton

    readonly property sizeContext sz: SizeConfigExtension.context
    // Phone-sized design: on a desktop window the buttons keep a readable width.
    readonly property real sideInset: sz.isDesktopSize ? 24 : sz.setWidth(Theme.spaceXl)
    readonly property real buttonWidth: Math.min(width, sz.isDesktopSize ? 460 : width) - 2 * sideInset

    background: Rectangle { color: Theme.scaffoldBackground }

    NoGlowFlickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)

        ColumnLayout {
            id: column

            width: scroller.width
            height: scroller.contentHeight
            spacing: 0

            Image {
                objectName: "introImage"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(90)
                Layout.preferredWidth: Math.min(root.sz.setHeight(260), root.buttonWidth)
                Layout.preferredHeight: Layout.preferredWidth
                source: "qrc:/Kavro/Core/ui/assets/images/intro_screen_image.svg"
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }

            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(40)
                text: "Bienvenue"
                color: Theme.primary
                font.pixelSize: root.sz.setSp(32)
                font.weight: Font.DemiBold
            }

            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(6)
                text: "connectez-vous pour commencer "
                color: Theme.subtitleGrey
                font.pixelSize: root.sz.setSp(14)
            }

            AppButton {
                id: signInButton
                objectName: "signInButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: root.buttonWidth
                Layout.topMargin: root.sz.setHeight(44)
                // Moves into the main button of login and registration when they open.
                HeroTag.tag: "buttonHero"
                HeroTag.shuttle: AppButtonShuttle {}
                text: "Connexion"
                onClicked: NavigationService.pushNamed(IntroScreenTargets.signIn)
            }

            AppButton {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: root.buttonWidth
                Layout.topMargin: root.sz.setHeight(Theme.spaceL)
                outlined: true
                text: "S'inscrire"
                onClicked: NavigationService.pushNamed(IntroScreenTargets.registration)
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: root.sz.setHeight(Theme.spaceXl)
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: root.sideInset
                Layout.rightMargin: root.sideInset
                Layout.bottomMargin: root.sz.setHeight(Theme.spaceL)

                // Present in every build, shown and tappable only where the build offers it.
                TextLink {
                    objectName: "ipAddressLink"
                    opacity: AppInfo.showsIpAddressSetupLink ? 0.5 : 0
                    enabled: AppInfo.showsIpAddressSetupLink
                    text: "Adresse IP incorrect?"
                    color: Theme.primary
                    font.pixelSize: root.sz.setSp(12)
                    onClicked: NavigationService.pushNamedAndRemoveAll(IntroScreenTargets.serverSetup)
                }

                Item { Layout.fillWidth: true }

                Label {
                    textFormat: Text.PlainText
                    objectName: "versionLabel"
                    opacity: 0.5
                    text: AppInfo.versionLabel()
                    color: Theme.primary
                    font.pixelSize: root.sz.setSp(12)
                }
            }
        }
    }
}
