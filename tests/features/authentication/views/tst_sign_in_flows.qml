import QtQuick
import Kavro.Core
import KavroTest
import KavroSignInTest
import KavroAppTest

// The sign-in screens driven as a user would, against the local back-end.
SignInTestCase {
    name: "SignInFlows"

    // The reset shows that page, its slide over.
    function waitForPage(page, index) {
        if (!waitFor(() => page.viewState.currentPage === index)) {
            const error = page.viewState.sendEmailError
            fail("page " + page.viewState.currentPage + " instead of " + index
                 + (error.shown ? ", error: " + error.text : "") + ", " + appStatus())
        }
        const row = part(page, "pagerRow")
        tryVerify(() => row.x === -index * part(page, "pager").width, patience)
    }

    function test_registrationThenVerificationThenHome() {
        const email = "yasmine.larbi@kavro.test"
        const password = "Secret-2024"
        let page = open("registration")
        typeInto(part(page, "lastNameField"), "Larbi")
        typeInto(part(page, "firstNameField"), "Yasmine")
        typeInto(part(page, "emailField"), "  " + email + " ")
        typeInto(part(page, "passwordField"), password)
        click(part(page, "registerButton"))

        page = waitForRoute("emailVerification")
        compare(NavigationService.routeNames(), ["introScreen", "registration", "emailVerification"])
        compare(TestSupport.storedValue("email"), email)
        compare(TestSupport.storedValue("isEmailVerified"), "0")
        compare(SignInTestBackend.registrationPassword(), password)
        verify(findChild(page, "screenExplanation").text.indexOf(" " + email + " ") > 0)

        const finish = part(page, "finishButton")
        const code = SignInTestBackend.codeFor(email)
        compare(code.length, 4)
        typeInto(part(page, "codeField"), code.slice(0, 3))
        compare(finish.enabled, false)
        keyClick(code[3])
        compare(finish.enabled, true)
        click(finish)

        waitForRoute("home")
        compare(NavigationService.routeNames(), ["home"])
        compare(TestSupport.storedValue("isEmailVerified"), "1")
        compare(TestSupport.storedValue("email"), email)
        verify(TestSupport.storedValue("token").length > 0)
        compare(SignInTestBackend.registrationPassword(), "")
    }

    function test_registrationOfATakenAddressOffersItsLinks() {
        const page = open("registration")
        typeInto(part(page, "lastNameField"), "Benali")
        typeInto(part(page, "firstNameField"), "Amina")
        typeInto(part(page, "emailField"), "demo@kavro.test")
        typeInto(part(page, "passwordField"), "Secret-2024")
        click(part(page, "registerButton"))

        const line = part(page, "emailTakenLine")
        tryVerify(() => line.visible, patience)
        compare(part(page, "requestError").shown, false)
        line.linkActivated("reset")
        const reset = waitForRoute("changePassword")
        compare(part(reset, "emailField").text, "demo@kavro.test")
    }

    function test_loginShowsRuleErrorsThenTheRefusal() {
        const page = open("login")
        const button = part(page, "loginButton")
        click(button)
        compareLine(part(page, "emailError"), "* Champ obligatoire")
        compareLine(part(page, "passwordError"), "* Champ obligatoire")
        compare(AppTestBackend.requestCount(), 0)

        typeInto(part(page, "emailField"), "demo@kavro.test")
        typeInto(part(page, "passwordField"), "wrong-password")
        click(button)
        tryCompare(part(page, "requestError"), "shown", true, patience)
        compare(part(page, "requestError").text, "Email ou mot de passe incorrect")
        compare(part(page, "emailError").shown, false)
        compare(NavigationService.currentRouteName, "login")
    }

    function test_loginOpensHomeAlone() {
        const page = open("login")
        typeInto(part(page, "emailField"), "demo@kavro.test")
        typeInto(part(page, "passwordField"), AppTestBackend.demoPassword())
        click(part(page, "loginButton"))
        waitForRoute("home")
        compare(NavigationService.routeNames(), ["home"])
        compare(TestSupport.storedValue("email"), "demo@kavro.test")
    }

    function test_passwordResetFromTheLoginScreen() {
        const login = open("login")
        typeInto(part(login, "emailField"), "Demo@Kavro.test")
        click(part(login, "forgotPasswordLink"))

        const page = waitForRoute("changePassword")
        const action = part(page, "actionButton")
        compare(part(page, "emailField").text, "Demo@Kavro.test")
        compare(action.text, "Envoyer")
        click(action)
        waitForPage(page, 1)
        compare(action.text, "Suivant")
        compare(part(part(page, "changePasswordStepTwo"), "screenExplanation").text,
                "Entrez le code pin envoyé à demo@kavro.test puis appuyez sur suivant.")

        typeInto(part(page, "codeField"), SignInTestBackend.codeFor("demo@kavro.test"))
        click(action)
        waitForPage(page, 2)
        typeInto(part(page, "passwordField"), "Nouveau-2024")
        typeInto(part(page, "confirmPasswordField"), "Nouveau-2024")
        click(action)
        waitForPage(page, 3)
        compare(action.text, "Terminer")
        compare(part(page, "pageDots").visible, false)

        click(action)
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen"])
    }

    function test_resetBackRoad() {
        open("login")
        let page = open("changePassword", { email: "", canGoBack: true })
        click(part(page, "backButton"))
        waitForRoute("login")
        compare(NavigationService.routeNames(), ["introScreen", "login"])

        page = open("changePassword", { email: "", canGoBack: false })
        verify(page.handleBack())
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen", "login", "introScreen"])
    }
}
