import QtQuick
import Kavro.Core
import Kavro.Features.Authentication

// The screen of the route "changePassword": the reset of a forgotten password, opening on the
// account's e-mail address.
PasswordChangeScreen {
    id: root

    viewState: ChangePasswordViewState {
        id: resetState

        arguments: root.routeArguments
    }
    firstPage: Component {
        ChangePasswordStepOne {
            objectName: "changePasswordStepOne"
            email: resetState.email
            requestError: resetState.sendEmailError
            isEmailNotConfirmed: resetState.isEmailNotConfirmed
            onConfirmEmailTapped: resetState.openEmailVerification()
        }
    }
    lastPage: Component {
        ChangePasswordStepFour {
            objectName: "changePasswordStepFour"
        }
    }
}
