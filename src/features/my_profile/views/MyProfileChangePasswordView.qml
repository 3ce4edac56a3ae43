import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication
import Kavro.Features.MyProfile

// The screen of the route "myProfileChangePassword": the password change of the signed-in user
// in four pages shown one at a time (code e-mailed, code, new password, success). The pages
// only move forward.
Page {
    id: root

    property var routeArguments: ({})
    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property bool busy: MyProfileController.busy
    readonly property alias viewState: viewState
    readonly property var actionLabels: ["Envoyer", "Suivant", "Confirmer", "Terminer"]
    readonly property url chevronIcon: "qrc:/Kavro/Features/Authentication/assets/icons/chevron_right_white.svg"
    // The pager slides only once the screen is up (a link's code opens it on page 1 at once).
    property bool isShown: false

    // One dot per page before the success page; the current one in the primary colour.
    component PageDot: Rectangle {
        property bool current: false
        readonly property sizeContext sz: SizeConfigExtension.context

        width: sz.setHeight(8)
        height: width
        radius: width / 2
        color: current ? Theme.primary : "#C4C4C4"
    }

    // The system back runs the screen's own back road.
    function handleBack(): bool {
        viewState.handleBackButtonPress()
        return true
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    MyProfileChangePasswordViewState {
        id: viewState
        arguments: root.routeArguments
    }

    Component.onCompleted: isShown = true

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

            CustomBackButton {
                objectName: "backButton"
                Layout.topMargin: root.sz.setHeight(23)
                Layout.leftMargin: root.sz.setWidth(13)
                onClicked: viewState.handleBackButtonPress()
            }

            Image {
                Layout.fillWidth: true
                Layout.preferredHeight: root.sz.setHeight(198)
                source: "qrc:/Kavro/Features/Authentication/assets/images/change_password_header_image.svg"
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }

            Item {
                id: pager

                objectName: "pager"
                Layout.topMargin: root.sz.setHeight(16)
                Layout.fillWidth: true
                Layout.preferredHeight: root.sz.setHeight(340)
                clip: true

                Row {
                    objectName: "pagerRow"
                    x: -viewState.currentPage * pager.width
                    height: pager.height

                    Behavior on x {
                        enabled: root.isShown
                        NumberAnimation { duration: 400; easing.type: Easing.InOutQuad }
                    }

                    MyProfileChangePasswordStepOne {
                        objectName: "changePasswordStepOne"
                        width: pager.width
                        height: pager.height
                    }
                    ChangePasswordStepTwo {
                        objectName: "changePasswordStepTwo"
                        width: pager.width
                        height: pager.height
                        enabled: viewState.currentPage === 1
                        title: "Changer mot de passe"
                        codeTopMargin: root.sz.setHeight(48)
                        code: viewState.code
                        requestError: viewState.codeFailure
                        email: viewState.displayedEmail
                    }
                    ChangePasswordStepThree {
                        objectName: "changePasswordStepThree"
                        width: pager.width
                        height: pager.height
                        enabled: viewState.currentPage === 2
                        password: viewState.password
                        confirmPassword: viewState.confirmPassword
                        requestError: viewState.passwordFailure
                    }
                    MyProfileChangePasswordStepFour {
                        objectName: "changePasswordStepFour"
                        width: pager.width
                        height: pager.height
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: root.busy
                    hoverEnabled: root.busy
                    acceptedButtons: Qt.AllButtons
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: actionButton.height + root.sz.setHeight(48)

                Row {
                    objectName: "pageDots"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: viewState.currentPage < 3
                    spacing: root.sz.setWidth(19)

                    PageDot { current: root.viewState.currentPage === 0 }
                    PageDot { current: root.viewState.currentPage === 1 }
                    PageDot { current: root.viewState.currentPage === 2 }
                }

                AppButton {
                    id: actionButton

                    objectName: "actionButton"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.rightMargin: root.sz.setWidth(26)
                    anchors.bottomMargin: root.sz.setHeight(24)
                    width: root.sz.setHeight(root.sz.isDesktopSize ? 160 : 135)
                    height: root.sz.setHeight(48)
                    text: root.actionLabels[viewState.currentPage]
                    onClicked: {
                        if (!root.busy)
                            viewState.opPressedAction()
                    }

                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: root.sz.setWidth(6)

                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: actionButton.text
                                color: Theme.onPrimary
                                font.pixelSize: root.sz.setSp(16)
                                font.weight: Font.DemiBold
                            }
                            BusyIndicator {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.busy && viewState.currentPage < 3
                                running: visible
                                width: root.sz.setHeight(12) + 8
                                height: width
                                padding: 0
                                Material.accent: Theme.onPrimary
                            }
                            // Two chevrons drawn closely overlapping.
                            Item {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !root.busy && viewState.currentPage < 3
                                width: root.sz.setSp(19) * 1.4
                                height: root.sz.setSp(19)

                                Image {
                                    width: parent.height
                                    height: width
                                    source: root.chevronIcon
                                    sourceSize.width: width
                                    sourceSize.height: height
                                }
                                Image {
                                    x: parent.height * 0.4
                                    width: parent.height
                                    height: width
                                    source: root.chevronIcon
                                    sourceSize.width: width
                                    sourceSize.height: height
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
