import QtQuick
import Kavro.Core
import KavroTest
import KavroSignInTest
import KavroAppTest

// The e-mail verification screen and its four-cell code entry.
SignInTestCase {
    name: "EmailVerification"

    readonly property string email: "sarah.meziane@kavro.test"

    function openVerification(extra) {
        open("login")
        return open("emailVerification", Object.assign({ email: email, canGoBack: true }, extra || {}))
    }

    function longPress(item) {
        mousePress(item)
        wait(1200)
        mouseRelease(item)
    }

    function test_cellsTakeFourCharactersAndThenLetTheFocusGo() {
        const page = openVerification()
        const field = part(page, "codeField")
        typeInto(field, "04271")
        compare(page.viewState.code.text, "0427")
        compare(field.input.activeFocus, false)
        compare(part(page, "finishButton").enabled, true)
        keyClick(Qt.Key_Backspace)
        compare(page.viewState.code.text, "0427")
    }

    function test_lettersAreTypedButRefusedOnSubmit() {
        const page = openVerification()
        typeInto(part(page, "codeField"), "abcd")
        click(part(page, "finishButton"))
        compareLine(part(page, "codeError"), "* Valeur numérique seulement")
        compare(part(page, "codeField").hasError, true)
        compare(AppTestBackend.requestCount(), 0)
    }

    function test_wrongCodeShowsTheBackEndMessage() {
        const page = openVerification()
        typeInto(part(page, "codeField"), "0000")
        click(part(page, "finishButton"))
        tryCompare(part(page, "requestError"), "shown", true, patience)
        compare(part(page, "requestError").text, "Code de confirmation erroné")
        compare(part(page, "codeError").shown, false)
    }

    function test_longPressPastesAFourDigitCodeOnceAgreed() {
        const page = openVerification()
        const field = part(page, "codeField")
        ToastService.hide()
        TestSupport.setClipboardText("12345")
        longPress(field)
        compare(ToastService.visible, true)
        compare(ToastService.message, "Le texte copié n'est pas valide")
        compare(page.viewState.code.text, "")

        ToastService.hide()
        TestSupport.setClipboardText("0427")
        longPress(field)
        let cancel = null
        tryVerify(() => (cancel = findChild(app.contentItem.parent, "cancelPasteButton")) && cancel.visible, patience)
        compare(findChild(app.contentItem.parent, "pasteCodeMessage").text.indexOf("0427") > 0, true)
        click(cancel)
        tryVerify(() => !findChild(app.contentItem.parent, "cancelPasteButton"), patience)
        compare(page.viewState.code.text, "")

        longPress(field)
        let paste = null
        tryVerify(() => (paste = findChild(app.contentItem.parent, "confirmPasteButton")) && paste.visible, patience)
        click(paste)
        tryCompare(page.viewState.code, "text", "0427", patience)
        compare(part(page, "finishButton").enabled, true)
        compare(ToastService.visible, false)
    }

    function test_resendLinkComesAfterTheDelayAndSendsANewCode() {
        const page = openVerification()
        const link = part(page, "resendLink")
        compare(link.visible, false)
        page.viewState.resendDelay = 200
        tryCompare(link, "visible", true, patience)
        click(link)
        let resend = null
        tryVerify(() => (resend = findChild(page, "resendButton")) && resend.visible, patience)
        typeInto(part(page, "codeField"), "12")
        click(resend)
        compare(page.viewState.code.text, "")
        tryCompare(page.viewState, "isResendShown", false, patience)
        verify(SignInTestBackend.codeFor(email).length === 4)
        compare(link.visible, false)
    }

    function test_linkCodeIsShownAndCheckedAtOnce() {
        const page = openVerification({ canGoBack: false, code: "0000" })
        compare(page.viewState.code.text, "0000")
        tryCompare(part(page, "requestError"), "text", "Code de confirmation erroné", patience)
    }

    function test_backDeletesTheRegistrationAndLeaves() {
        AppTestBackend.reset()
        let page = openVerification()
        click(part(page, "backButton"))
        waitForRoute("login")
        compare(NavigationService.routeNames(), ["introScreen", "login"])

        page = open("emailVerification", { email: email, canGoBack: false })
        verify(page.handleBack())
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen", "login", "introScreen"])
    }
}
