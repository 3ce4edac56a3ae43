import QtQuick
import Kavro.Core
import Kavro.Features.Authentication

// The screen of the route "changePassword": the reset of a forgotten password, opening on the
// account's e-mail address.
PasswordChangeScreen {
    id: root

    // The state, typed for page 0's own parts (address, request line, confirmation link).
    readonly property ChangePasswordViewState resetState: ChangePasswordViewState {
        arguments: root.routeArguments
    }

    viewState: resetState
    firstPage: ChangePasswordStepOne {
        objectName: "changePasswordStepOne"
        email: root.resetState.email
        requestError: root.resetState.sendEmailError
        isEmailNotConfirmed: root.resetState.isEmailNotConfirmed
        submitButton: root.actionButton
        onConfirmEmailTapped: root.resetState.openEmailVerification()
    }
    lastPage: ChangePasswordStepFour {
        objectName: "changePasswordStepFour"
    }
}
