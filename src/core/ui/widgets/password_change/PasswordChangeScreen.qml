import QtQuick
import QtQuick.Layouts
import Kavro.Core

// The screen of a password change in four pages shown one at a time (code e-mailed, code, new
// password, success); the pages only move forward. A route's screen sets its state, its first
// and last pages and the code page's title.
FormPage {
    id: root

    property var routeArguments: ({})
    // The route's state (a PasswordChangeFlow of its own kind).
    property PasswordChangeFlow viewState
    // Page 0 and page 3 (success): items that the screen places and sizes as its pages.
    property Item firstPage
    property Item lastPage
    property string codeTitle: "Vérification"
    // The room above the code field.
    property real codeTopMargin: root.sz.setHeight(75)
    readonly property bool busy: viewState.busy
    // The page's button ("Envoyer", "Suivant", "Confirmer", "Terminer"), which Enter in the last
    // field of a page presses.
    readonly property alias actionButton: footer.actionButton
    readonly property var actionLabels: ["Envoyer", "Suivant", "Confirmer", "Terminer"]
    // The pager slides only once the screen is up (a link's code opens it on page 1 at once).
    property bool isShown: false

    // The system back runs the screen's own back road.
    function handleBack(): bool {
        viewState.handleBackButtonPress()
        return true
    }

    fillsHeight: true
    formTopMargin: root.sz.setHeight(16)
    // Each step's field, which takes the keys as its step comes.
    PageFocus.firstControl: [root.firstPage?.firstField ?? null, stepTwo.firstField, stepThree.firstField, null][viewState.currentPage]

    Component.onCompleted: isShown = true

    // Each new step is other content of the screen: its field takes the keys as it can.
    Connections {
        target: root.viewState
        function onCurrentPageChanged() { FocusOwner.contentChanged(root) }
    }

    heading: [
        CustomBackButton {
            objectName: "backButton"
            Layout.topMargin: root.sz.setHeight(23)
            onClicked: root.viewState.handleBackButtonPress()
        },
        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: root.sz.setHeight(198)
            source: "assets/images/change_password_header_image.svg"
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
            x: -root.viewState.currentPage * pager.width
            height: pager.height

            Behavior on x {
                enabled: root.isShown
                NumberAnimation { duration: 400; easing.type: Easing.InOutQuad }
            }

            Item {
                id: firstSlot

                width: pager.width
                height: pager.height
                enabled: root.viewState.currentPage === 0
                data: root.firstPage ? [root.firstPage] : []
            }
            ChangePasswordStepTwo {
                id: stepTwo

                objectName: "changePasswordStepTwo"
                width: pager.width
                height: pager.height
                enabled: root.viewState.currentPage === 1
                title: root.codeTitle
                codeTopMargin: root.codeTopMargin
                code: root.viewState.code
                submitButton: root.actionButton
                requestError: root.viewState.codeFailure
                email: root.viewState.displayedEmail
            }
            ChangePasswordStepThree {
                id: stepThree

                objectName: "changePasswordStepThree"
                width: pager.width
                height: pager.height
                enabled: root.viewState.currentPage === 2
                password: root.viewState.password
                confirmPassword: root.viewState.confirmPassword
                submitButton: root.actionButton
                requestError: root.viewState.passwordFailure
            }
            Item {
                id: lastSlot

                width: pager.width
                height: pager.height
                data: root.lastPage ? [root.lastPage] : []
            }
        }

        // The first and last pages fill their slots.
        Binding { target: root.firstPage; property: "width"; value: firstSlot.width; when: root.firstPage !== null }
        Binding { target: root.firstPage; property: "height"; value: firstSlot.height; when: root.firstPage !== null }
        Binding { target: root.lastPage; property: "width"; value: lastSlot.width; when: root.lastPage !== null }
        Binding { target: root.lastPage; property: "height"; value: lastSlot.height; when: root.lastPage !== null }

        MouseArea {
            anchors.fill: parent
            enabled: root.busy
            hoverEnabled: root.busy
            acceptedButtons: Qt.AllButtons
        }
    }

    StepFooter {
        id: footer

        stepCount: 3
        currentStep: root.viewState.currentPage
        busy: root.busy
        actionText: root.actionLabels[root.viewState.currentPage]
        onAction: root.viewState.opPressedAction()
    }
}
