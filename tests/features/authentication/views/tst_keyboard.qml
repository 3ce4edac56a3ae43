import QtQuick
import Kavro.Core
import KavroTest
import KavroSignInTest
import KavroAppTest

// The sign-in screens with the keyboard alone: Tab reaches every control in reading order with
// its focus ring, Enter and Space press what has the focus; Enter in a field of the login sends
// nothing, and in the last field of the other forms presses their button.
SignInTestCase {
    name: "SignInKeyboard"

    readonly property string email: "sarah.meziane@kavro.test"
    readonly property string demoEmail: "demo@kavro.test"

    function backButtonOf(page) {
        return part(page, "backButton").children[0]
    }

    function test_loginTabsInReadingOrderAndIsSentOnlyByItsButton() {
        const page = open("login")
        const back = backButtonOf(page)
        keysOn(back)
        verifyFocusShown()
        const stops = [part(page, "emailField").input, part(page, "passwordField").input,
                       findChild(part(page, "passwordField"), "passwordEye"), part(page, "loginButton"),
                       part(page, "forgotPasswordLink")]
        for (const stop of stops)
            compare(tabTo(() => true), stop)
        compare(tabTo(() => true), back, "the order wraps round to the back button")
        for (const stop of stops.slice().reverse())
            compare(tabTo(() => true, true), stop)
        for (const stop of stops)
            verify(AppTestBackend.accessibleName(stop).length > 0, "named: " + stop)

        // Enter in a field neither checks nor sends the form.
        tabTo(part(page, "emailField").input)
        for (const character of "  " + demoEmail)
            keyClick(character)
        keyClick(Qt.Key_Return)
        tabTo(part(page, "passwordField").input)
        for (const character of "mauvais-mot")
            keyClick(character)
        keyClick(Qt.Key_Enter)
        keyClick(Qt.Key_Return)
        compare(page.busy, false, "no sign-in started")
        compare(AppTestBackend.requestCount(), 0)
        compare(part(page, "emailError").shown, false)
        compare(part(page, "requestError").shown, false)
        compare(NavigationService.currentRouteName, "login")

        // The eye shows the text from the keyboard.
        tabTo(findChild(part(page, "passwordField"), "passwordEye"))
        keyClick(Qt.Key_Space)
        compare(part(page, "passwordField").input.displayText, "mauvais-mot")

        // Enter on the button sends the form; Space does too.
        tabTo(part(page, "loginButton"))
        keyClick(Qt.Key_Return)
        tryCompare(part(page, "requestError"), "shown", true, patience)
        compare(AppTestBackend.requestCount(), 1)
        tryVerify(() => !page.busy, patience)
        keyClick(Qt.Key_Space)
        tryVerify(() => AppTestBackend.requestCount() === 2, patience)
        tryVerify(() => !page.busy, patience)

        // Space on the link opens the reset.
        tabTo(part(page, "forgotPasswordLink"))
        keyClick(Qt.Key_Space)
        tryVerify(() => NavigationService.currentRouteName !== "login", patience)
    }

    // A form's first field takes the focus as its screen comes in: what is typed meanwhile is
    // not lost.
    function test_keysTypedWhileAFormOpensReachItsFirstField_data() {
        return [
            { tag: "login", route: "login", field: "emailField" },
            { tag: "registration", route: "registration", field: "lastNameField" },
        ]
    }

    function test_keysTypedWhileAFormOpensReachItsFirstField(data) {
        NavigationService.pushNamed(data.route)
        for (const character of "amel")
            keyClick(character)
        const page = waitForRoute(data.route)
        compare(part(page, data.field).input.text.toLowerCase(), "amel")
        verify(part(page, data.field).input.activeFocus)
    }

    function test_codeCellsAreOneStopAndTheFinishButtonTakesEnterAndSpace() {
        open("login")
        const page = open("emailVerification", { email: email, canGoBack: true })
        const field = part(page, "codeField")
        const finish = part(page, "finishButton")
        keysOn(backButtonOf(page))
        compare(tabTo(() => true), field.input)
        compare(field.Accessible.name, "Code de vérification")
        compare(AppTestBackend.accessibleName(field.input), "Code de vérification")
        // The button waits for a whole code: it is no stop yet.
        verify(tabTo(() => true) !== finish)
        compare(tabTo(field.input, true), field.input)

        // Typing fills the cells; the arrows move the cursor between them inside the one stop.
        keyClick("0")
        keyClick("4")
        verify(findChild(field, "codeCell2").isCurrent)
        keyClick(Qt.Key_Left)
        verify(findChild(field, "codeCell1").isCurrent)
        keyClick(Qt.Key_Left)
        verify(findChild(field, "codeCell0").isCurrent)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        verify(findChild(field, "codeCell2").isCurrent)
        verifyFocusShown()
        keyClick(Qt.Key_Return)
        compare(AppTestBackend.requestCount(), 0, "Enter in the cells sends nothing")

        // The whole code hands the keys to "Terminer".
        keyClick("2")
        keyClick("7")
        compare(page.viewState.code.text, "0427")
        tryVerify(() => finish.activeFocus, patience)
        verifyFocusShown()
        keyClick(Qt.Key_Enter)
        tryCompare(part(page, "requestError"), "shown", true, patience)
        // What was shown tells a call that never reached the back-end from a refused code.
        const sent = AppTestBackend.requestCount()
        verify(sent > 0, "no call reached the back-end; shown: " + part(page, "requestError").text)
        tryVerify(() => !page.busy, patience)
        keyClick(Qt.Key_Space)
        tryVerify(() => AppTestBackend.requestCount() > sent, patience)
    }

    // Enter in the last field of the other forms presses their main button, as a click does;
    // Enter in an earlier field sends nothing. The reset's pages each end on their field.
    function test_enterInTheLastFieldPressesTheFormsButton_data() {
        const resetTo = (page, index) => {
            if (index >= 1) {
                typeInto(part(page, "emailField"), demoEmail)
                click(part(page, "actionButton"))
                tryCompare(page.viewState, "currentPage", 1, patience)
            }
            if (index >= 2) {
                typeInto(part(page, "codeField"), SignInTestBackend.codeFor(demoEmail))
                click(part(page, "actionButton"))
                tryCompare(page.viewState, "currentPage", 2, patience)
            }
            tryVerify(() => part(page, "pagerRow").x === -index * part(page, "pager").width, patience, "the page slid in")
            return page
        }
        const reset = { email: "", canGoBack: true }
        return [
            { tag: "registration", route: "registration",
              fields: () => [["lastNameField", "Benali"], ["firstNameField", "Amina"], ["emailField", demoEmail],
                             ["passwordField", "Secret-2024"]],
              pressed: page => part(page, "emailTakenLine").visible },
            { tag: "e-mail code", route: "emailVerification", args: { email: email, canGoBack: true },
              fields: () => [["codeField", "0427"]], pressed: page => part(page, "requestError").shown },
            { tag: "reset, e-mail page", route: "changePassword", args: reset,
              fields: () => [["emailField", demoEmail]], pressed: page => page.viewState.currentPage === 1 },
            { tag: "reset, code page", route: "changePassword", args: reset, reach: page => resetTo(page, 1),
              fields: () => [["codeField", SignInTestBackend.codeFor(demoEmail)]],
              pressed: page => page.viewState.currentPage === 2 },
            { tag: "reset, new password page", route: "changePassword", args: reset, reach: page => resetTo(page, 2),
              fields: () => [["passwordField", "Nouveau-2024"], ["confirmPasswordField", "Nouveau-2024"]],
              pressed: page => page.viewState.currentPage === 3 },
        ]
    }

    function test_enterInTheLastFieldPressesTheFormsButton(data) {
        open("login")
        const page = open(data.route, data.args)
        if (data.reach)
            data.reach(page)
        enterInEachField(page, data.fields())
        tryVerify(() => data.pressed(page), patience, "what the button does")
    }

    // Pictures of the focus rings at phone and desktop sizes, taken only when
    // KAVRO_SCREENSHOT_DIR names a folder.
    function test_screenshotsOfTheFocus() {
        const folder = AppTestBackend.screenshotDir()
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [1280, 800]]) {
            app.width = size[0]
            app.height = size[1]
            const shoot = picture => {
                reveal(focusedItem())
                wait(300)
                grabImage(app.contentItem.parent).save(folder + "/focus_" + picture + "_" + size[0] + ".png")
            }
            NavigationService.pushNamedAndRemoveAll("introScreen")
            let page = open("login")
            keysOn(backButtonOf(page))
            shoot("login_back")
            tabTo(part(page, "emailField").input)
            shoot("login_field")
            tabTo(findChild(part(page, "passwordField"), "passwordEye"))
            shoot("login_eye")
            tabTo(part(page, "loginButton"))
            shoot("login_button")
            tabTo(part(page, "forgotPasswordLink"))
            shoot("login_link")
            page = open("registration")
            typeInto(part(page, "lastNameField"), "Benali")
            typeInto(part(page, "firstNameField"), "Amina")
            typeInto(part(page, "emailField"), demoEmail)
            typeInto(part(page, "passwordField"), "Secret-2024")
            click(part(page, "registerButton"))
            tryVerify(() => part(page, "emailTakenLine").visible, patience)
            tabTo(item => item.objectName === "linkStop")
            shoot("registration_link")
            page = open("emailVerification", { email: email, canGoBack: true })
            keysOn(backButtonOf(page))
            tabTo(part(page, "codeField").input)
            keyClick("1")
            shoot("code_cells")
        }
        app.width = appWidth
        app.height = appHeight
    }
}
