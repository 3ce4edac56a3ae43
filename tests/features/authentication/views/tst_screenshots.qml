import QtQuick
import Kavro.Core
import KavroTest
import KavroSignInTest
import KavroAppTest

// Pictures of each sign-in screen at phone and desktop sizes, taken only when
// KAVRO_SCREENSHOT_DIR names a folder (run under Xvfb for the real look).
SignInTestCase {
    name: "Screenshots"

    readonly property string folder: AppTestBackend.screenshotDir()
    property string sizeName

    // The reset shows that page, its slide over.
    function waitForPage(page, index) {
        tryCompare(page.viewState, "currentPage", index, patience)
        const row = part(page, "pagerRow")
        tryVerify(() => row.x === -index * part(page, "pager").width, patience)
    }

    function shoot(picture) {
        wait(700)
        const image = grabImage(app.contentItem.parent)
        image.save(folder + "/" + picture + "_" + sizeName + ".png")
    }

    function shootAll() {
        let page = open("login")
        shoot("login")
        typeInto(part(page, "emailField"), "demo@kavro")
        click(part(page, "loginButton"))
        shoot("login_errors")
        part(page, "emailField").text = "demo@kavro.test"
        typeInto(part(page, "passwordField"), "wrong")
        click(part(page, "loginButton"))
        tryCompare(part(page, "requestError"), "shown", true, patience)
        shoot("login_refused")

        NavigationService.pushNamedAndRemoveAll("introScreen")
        page = open("registration")
        shoot("registration")
        typeInto(part(page, "lastNameField"), "Benali")
        typeInto(part(page, "firstNameField"), "Amina")
        typeInto(part(page, "emailField"), "demo@kavro.test")
        typeInto(part(page, "passwordField"), "short")
        click(part(page, "registerButton"))
        shoot("registration_errors")
        typeInto(part(page, "passwordField"), "-enough")
        click(part(page, "registerButton"))
        tryVerify(() => part(page, "emailTakenLine").visible, patience)
        shoot("registration_email_taken")

        page = open("emailVerification", { email: "Sarah.Meziane@kavro.test", canGoBack: true })
        shoot("email_verification")
        page.viewState.resendDelay = 100
        typeInto(part(page, "codeField"), "12a")
        page.viewState.confirmEmail()
        shoot("email_verification_errors")
        click(part(page, "resendLink"))
        shoot("email_verification_resend")
        TestSupport.setClipboardText("0427")
        mousePress(part(page, "codeField"))
        wait(1200)
        mouseRelease(part(page, "codeField"))
        shoot("paste_dialog")
        NavigationService.pop()

        NavigationService.pushNamedAndRemoveAll("introScreen")
        page = open("changePassword", { email: "sarah.meziane@kavro.test", canGoBack: true })
        shoot("reset_page0")
        click(part(page, "actionButton"))
        tryCompare(page.viewState, "isEmailNotConfirmed", true, patience)
        shoot("reset_page0_not_confirmed")
        part(page, "emailField").text = "demo@kavro.test"
        // The code on its way: the small white spinner after "Envoyer".
        AppTestBackend.holdAnswers("POST", "/resetpassword/demo@kavro.test/sendemail")
        click(part(page, "actionButton"))
        tryVerify(() => part(page, "busySpinner").visible, patience)
        shoot("reset_page0_busy")
        AppTestBackend.releaseAnswers()
        waitForPage(page, 1)
        shoot("reset_page1")
        typeInto(part(page, "codeField"), SignInTestBackend.codeFor("demo@kavro.test"))
        click(part(page, "actionButton"))
        waitForPage(page, 2)
        typeInto(part(page, "passwordField"), "1234567")
        click(part(page, "actionButton"))
        shoot("reset_page2_errors")
        part(page, "passwordField").text = "Nouveau-2024"
        typeInto(part(page, "confirmPasswordField"), "Nouveau-2024")
        click(part(page, "actionButton"))
        waitForPage(page, 3)
        shoot("reset_page3")
    }

    function test_screens() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [768, 1024], [1280, 800]]) {
            AppTestBackend.reset()
            NavigationService.pushNamedAndRemoveAll("introScreen")
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            shootAll()
        }
    }
}
