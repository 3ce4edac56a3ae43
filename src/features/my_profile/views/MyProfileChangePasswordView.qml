import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication
import Kavro.Features.MyProfile

// The screen of the route "myProfileChangePassword": the password change of the signed-in user
// in four pages shown one at a time (code e-mailed, code, new password, success). The pages
// only move forward.
FormPage {
    id: root

    property var routeArguments: ({})
    readonly property bool busy: MyProfileController.busy
    readonly property alias viewState: viewState
    readonly property var actionLabels: ["Envoyer", "Suivant", "Confirmer", "Terminer"]
    // The pager slides only once the screen is up (a link's code opens it on page 1 at once).
    property bool isShown: false

    // The system back runs the screen's own back road.
    function handleBack(): bool {
        viewState.handleBackButtonPress()
        return true
    }

    fillsHeight: true
    focusesEachNewFirstField: true
    formTopMargin: root.sz.setHeight(Theme.spaceL)
    firstField: [null, stepTwo.firstField, stepThree.firstField, null][viewState.currentPage]

    MyProfileChangePasswordViewState {
        id: viewState
        arguments: root.routeArguments
    }

    Component.onCompleted: isShown = true

    heading: [
        CustomBackButton {
            objectName: "backButton"
            Layout.topMargin: root.sz.setHeight(23)
            Layout.leftMargin: root.sz.setWidth(13)
            onClicked: viewState.handleBackButtonPress()
        },
        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: root.sz.setHeight(198)
            source: "qrc:/Kavro/Features/Authentication/assets/images/change_password_header_image.svg"
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    ]

    Item {
        id: pager

        objectName: "pager"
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
                id: stepTwo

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
                id: stepThree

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

    StepFooter {
        stepCount: 3
        currentStep: viewState.currentPage
        busy: root.busy
        actionText: root.actionLabels[viewState.currentPage]
        onAction: viewState.opPressedAction()
    }
}
