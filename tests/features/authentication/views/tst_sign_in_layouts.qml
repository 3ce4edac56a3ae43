import QtQuick
import Kavro.Core

// The sign-in forms on phone, tablet and wide windows, and the field that has the focus when
// each one opens.
SignInTestCase {
    name: "SignInLayouts"

    function cleanup() {
        app.width = appWidth
        app.height = appHeight
    }

    function openRoute(route) {
        if (route === "emailVerification" || route === "changePassword") {
            open("login")
            return open(route, { email: "sarah.meziane@kavro.test", canGoBack: true })
        }
        return open(route)
    }

    function test_formsKeepTheReadableWidthCentredOnWideWindows_data() {
        const rows = []
        const fields = { login: "emailField", registration: "lastNameField", changePassword: "emailField",
                         emailVerification: "codeField" }
        for (const route in fields) {
            for (const [size, width, form] of [["phone", 375, 375], ["tablet", 768, 768], ["desktop", 1280, 560]])
                rows.push({ tag: route + " " + size, route: route, field: fields[route], width: width, form: form })
        }
        return rows
    }

    function test_formsKeepTheReadableWidthCentredOnWideWindows(data) {
        app.width = data.width
        app.height = 800
        const page = openRoute(data.route)
        const form = part(page, "form")
        tryCompare(form, "width", data.form, patience)
        compare(form.mapToItem(page, 0, 0).x, (data.width - data.form) / 2)
        // The first field lies inside the form with room to type (the code cells included).
        const field = part(page, data.field)
        const x = field.mapToItem(form, 0, 0).x
        verify(field.width > data.form / 2, data.field + " has room: " + field.width)
        verify(x >= 0 && x + field.width <= form.width + 0.5, data.field + " lies inside the form")
    }

    // The back button of every sign-in screen stands as on the other screens: its round button
    // inset setWidth(13) from the left edge of the window, 23 below its top.
    function test_backButtonStandsAtItsInset_data() {
        const rows = []
        for (const route of ["login", "registration", "changePassword", "emailVerification"]) {
            for (const [size, width, height] of [["phone", 375, 812], ["desktop", 1280, 800]])
                rows.push({ tag: route + " " + size, route: route, width: width, height: height })
        }
        return rows
    }

    function test_backButtonStandsAtItsInset(data) {
        app.width = data.width
        app.height = data.height
        const page = openRoute(data.route)
        const sz = SizeConfigExtension.context
        const button = control(page, "Retour")
        waitForLayout(button)
        verify(Math.abs(button.mapToItem(page, 0, 0).x - sz.setWidth(13)) < 0.5,
               "the back button at " + sz.setWidth(13) + ", not " + button.mapToItem(page, 0, 0).x)
        compare(button.width, sz.setHeight(56))
        verify(Math.abs(button.mapToItem(page, 0, 0).y - sz.setHeight(23)) < 0.5, "23 below the top")
    }

    // The forms' buttons stand on a shadow of the primary colour, their own.
    function test_formButtonsStandOnAShadowOfTheirColour_data() {
        return [{ tag: "login", route: "login", button: "loginButton" },
                { tag: "registration", route: "registration", button: "registerButton" }]
    }

    function test_formButtonsStandOnAShadowOfTheirColour(data) {
        const page = openRoute(data.route)
        const button = part(page, data.button)
        verify(Qt.colorEqual(button.shadowColor, Theme.primary), "shadow " + button.shadowColor)
        verify(part(button, "buttonShadow").visible, "the shadow shows")
    }

    function test_firstFieldHasTheFocusOnOpen_data() {
        return [
            { tag: "login", route: "login", field: "emailField" },
            { tag: "registration", route: "registration", field: "lastNameField" },
            { tag: "password reset", route: "changePassword", field: "emailField" },
            { tag: "e-mail verification", route: "emailVerification", field: "codeField" },
        ]
    }

    function test_firstFieldHasTheFocusOnOpen(data) {
        const page = openRoute(data.route)
        const field = part(page, data.field)
        tryVerify(() => field.input.activeFocus, patience, data.field + " has the focus")
    }

    function test_nextResetPageTakesTheFocusOnItsField() {
        const page = openRoute("changePassword")
        part(page, "emailField").text = "demo@kavro.test"
        click(part(page, "actionButton"))
        tryCompare(page.viewState, "currentPage", 1, patience)
        tryVerify(() => part(page, "codeField").input.activeFocus, patience)
    }
}
