import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Home

// The reduced-access banner above the hub: its text, a way to the account page and a way to
// put it aside. It fades in after 300 ms and folds away when ignored.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property HomeViewState viewState

    objectName: "reducedAccessBanner"
    clip: true
    implicitHeight: viewState.controller.isBannerShown ? content.implicitHeight : 0
    visible: implicitHeight > 0

    Behavior on implicitHeight {
        NumberAnimation { duration: 300; easing.type: Easing.InOutCubic }
    }

    ColumnLayout {
        id: content

        width: root.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(Theme.spaceL)
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            spacing: 16

            Image {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                sourceSize.width: 24
                sourceSize.height: 24
                source: "qrc:/Kavro/Features/Home/assets/icons/info.svg"
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.viewState.controller.bannerDescription
                wrapMode: Text.Wrap
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(14)
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: root.sz.setWidth(Theme.spaceS)
            Layout.topMargin: root.sz.setHeight(Theme.spaceXs)
            Layout.bottomMargin: root.sz.setHeight(Theme.spaceXs)
            Material.foreground: Theme.primary

            Button {
                objectName: "bannerMyAccountButton"
                flat: true
                text: "MON COMPTE"
                Accessible.name: text
                onClicked: root.viewState.openMyAccount()
                PointerCursor {}
            }
            Button {
                objectName: "bannerIgnoreButton"
                flat: true
                text: "IGNORER"
                Accessible.name: text
                onClicked: root.viewState.controller.hideBanner()
                PointerCursor {}
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.fieldShadow
        }
    }

    DelayedOpacityAnimation { delay: 300 }
}
