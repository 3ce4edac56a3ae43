import QtQuick
import Kavro.Core
import Kavro.Features.MyProfile

// The screen of the route "myProfileChangePassword": the password change of the signed-in
// user, opening on why a code is e-mailed first.
PasswordChangeScreen {
    id: root

    viewState: MyProfileChangePasswordViewState {
        arguments: root.routeArguments
    }
    codeTitle: "Changer mot de passe"
    codeTopMargin: root.sz.setHeight(48)
    firstPage: MyProfileChangePasswordStepOne {
        objectName: "changePasswordStepOne"
    }
    lastPage: MyProfileChangePasswordStepFour {
        objectName: "changePasswordStepFour"
    }
}
