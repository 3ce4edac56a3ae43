import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The welcome screen of a user who is not signed in: leads to login and registration.
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // Phone-sized design: on a desktop window the column keeps a readable width.
    readonly property real columnWidth: sz.isDesktopSize ? 460 : width

    background: Rectangle { color: Theme.scaffoldBackground }

    NoGlowFlickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)

        ColumnLayout {
            id: column

            x: (scroller.width - width) / 2
            width: root.columnWidth
            height: scroller.contentHeight
            spacing: 0

            Image {
                objectName: "introImage"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(90)
                Layout.preferredWidth: Math.min(root.sz.setHeight(260), column.width - root.sz.setWidth(48))
                Layout.preferredHeight: Layout.preferredWidth
                source: "qrc:/Kavro/Core/ui/assets/images/intro_screen_image.svg"
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }

            Label {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(40)
                text: "Bienvenue"
                color: Theme.primary
                font.pixelSize: root.sz.setSp(32)
                font.weight: Font.DemiBold
            }

            Label {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(6)
                text: "connectez-vous pour commencer "
                color: Theme.subtitleGrey
                font.pixelSize: root.sz.setSp(14)
            }

            AppButton {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(44)
                Layout.leftMargin: root.sz.setWidth(24)
                Layout.rightMargin: root.sz.setWidth(24)
                text: "Connexion"
                onClicked: NavigationService.pushNamed("login")
            }

            AppButton {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(16)
                Layout.leftMargin: root.sz.setWidth(24)
                Layout.rightMargin: root.sz.setWidth(24)
                outlined: true
                text: "S'inscrire"
                onClicked: NavigationService.pushNamed("registration")
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: root.sz.setHeight(24)
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: root.sz.setWidth(24)
                Layout.rightMargin: root.sz.setWidth(24)
                Layout.bottomMargin: root.sz.setHeight(16)

                // Present in every build, shown and tappable only where the build offers it.
                Label {
                    objectName: "ipAddressLink"
                    opacity: AppInfo.showsIpAddressSetupLink ? 0.5 : 0
                    enabled: AppInfo.showsIpAddressSetupLink
                    text: "Adresse IP incorrect?"
                    color: Theme.primary
                    font.pixelSize: root.sz.setSp(12)
                    Accessible.role: Accessible.Link
                    Accessible.name: text

                    TapHandler {
                        onTapped: NavigationService.pushNamedAndRemoveAll("ipAddressSetup")
                    }
                    PointerCursor {
                        enabled: parent.enabled
                    }
                }

                Item { Layout.fillWidth: true }

                Label {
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
