import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyAccount

// The account page "Mon compte": the access level, the back-end's description of the account
// and, for a reduced account, the support call.
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property MyAccountController controller
    readonly property alias viewState: viewState

    background: Rectangle { color: Theme.scaffoldBackground }

    MyAccountViewState {
        id: viewState
        controller: root.controller
    }

    Component.onCompleted: viewState.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CustomBackButton {
            Layout.topMargin: root.sz.setHeight(23)
            onClicked: NavigationService.pop()
        }
        Label {
            textFormat: Text.PlainText
            Layout.topMargin: root.sz.setHeight(39)
            Layout.leftMargin: root.sz.setWidth(Theme.spaceXl)
            Layout.preferredHeight: root.sz.setHeight(64)
            verticalAlignment: Text.AlignVCenter
            text: "Mon compte"
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(32)
            font.weight: Font.DemiBold
        }
        Item {
            Layout.preferredHeight: root.sz.setHeight(32)
        }

        // The body: the spinner, the error panel or the account, from the top of the space left.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                width: parent.width
                height: root.height / 2
                visible: root.controller.isLoading

                PageSpinner {
                    objectName: "accountSpinner"
                    anchors.centerIn: parent
                }
            }

            LoadingError {
                objectName: "accountErrorPanel"
                width: parent.width
                height: root.height / 2
                visible: !root.controller.isLoading && viewState.hasLoadingError
                imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
                message: viewState.loadingErrorMessage
                pullToRefresh: true
                onPulled: viewState.load()
            }

            ColumnLayout {
                objectName: "accountContent"
                anchors.fill: parent
                visible: !root.controller.isLoading && !viewState.hasLoadingError
                spacing: 0

                Label {
                    textFormat: Text.PlainText
                    objectName: "accessLabel"
                    Layout.leftMargin: root.sz.setWidth(Theme.spaceXl)
                    text: root.controller.accessLabel
                    color: viewState.hasFullAccess ? Theme.success : Theme.error
                    font.pixelSize: root.sz.setSp(24)
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: root.sz.setHeight(Theme.spaceL)
                    implicitHeight: 1
                    color: Theme.divider
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "accountDescription"
                    Layout.fillWidth: true
                    Layout.topMargin: root.sz.setHeight(Theme.spaceL)
                    Layout.leftMargin: root.sz.setWidth(Theme.spaceXl)
                    Layout.rightMargin: root.sz.setWidth(Theme.spaceXl)
                    text: root.controller.description
                    wrapMode: Text.Wrap
                    maximumLineCount: 15
                    elide: Text.ElideRight
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(16)
                }
                Item {
                    Layout.fillHeight: true
                }
                AppButton {
                    objectName: "callSupportButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.sz.setHeight(48)
                    Layout.leftMargin: root.sz.setWidth(26)
                    Layout.rightMargin: root.sz.setWidth(26)
                    Layout.bottomMargin: root.sz.setHeight(14)
                    visible: viewState.canCallSupport
                    text: "Appeler le support"
                    shadowColor: Theme.primary
                    onClicked: viewState.callSupport()
                }
            }
        }
    }
}
