import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroTest
import KavroAppTest

// Controls are created in a visible area (a TestCase itself is invisible).
Item {
    id: area

    width: 375
    height: 812

    TestCase {
        id: testCase

        name: "FormFields"
        when: windowShown

        // How long a wait for something that must come may last.
        readonly property int patience: TestTime.patience

        Component {
            id: formComponent
            Column {
                width: 375
                property alias label: label
                property alias email: email
                property alias name: name
                property alias address: address
                property alias password: password
                property alias helper: helper
                AuthenticationLabel { id: label; text: "Email" }
                AuthenticationTextfield { id: email; hint: "Email"; keyboardType: KeyboardType.Email }
                AuthenticationTextfield { id: name; hint: "Nom" }
                AuthenticationTextfield { id: address; hint: "Adresse IP"; noMaxLength: true }
                AuthenticationTextfieldPassword { id: password; hint: "Mot de passe" }
                AuthenticationHelperText { id: helper; text: "* Email non valide" }
            }
        }

        function typeText(field, text) {
            field.input.forceActiveFocus()
            for (const c of text)
                keyClick(c)
        }

        function test_lengthLimits_data() {
            return [
                { tag: "email", field: "email", limit: 50 },
                { tag: "name", field: "name", limit: 30 },
                { tag: "password", field: "password", limit: 30 },
            ]
        }

        function test_lengthLimits(data) {
            const form = createTemporaryObject(formComponent, area)
            const field = form[data.field]
            typeText(field, "a".repeat(data.limit + 1))
            compare(field.text.length, data.limit, "the character past the limit is refused")

            field.text = ""
            TestSupport.setClipboardText("b".repeat(data.limit + 20))
            field.input.paste()
            compare(field.text, "b".repeat(data.limit), "a paste is cut at the limit")
        }

        function test_addressFieldTakesAnyLength() {
            const form = createTemporaryObject(formComponent, area)
            const typed = "https://" + "x".repeat(120) + ":50443/v1"
            form.address.input.insert(0, typed)
            compare(form.address.text, typed)
        }

        function test_passwordEyeShowsAndHidesTheText() {
            const form = createTemporaryObject(formComponent, area)
            typeText(form.password, "secret")
            compare(form.password.input.displayText, "******")
            const button = findChild(form.password, "passwordEye")
            compare(button.Accessible.name, "Afficher")
            mouseClick(button)
            compare(form.password.input.displayText, "secret")
            compare(button.ToolTip.text, "Afficher")
            verify(form.password.input.activeFocus, "the focus stays in the field")
            mouseClick(button)
            compare(form.password.input.displayText, "******")
        }

        // Tab goes from field to field and stops on the password's eye; the field shows its
        // ring while it takes the keys, the eye while the keyboard gave it the focus.
        function test_tabReachesFieldsAndTheEyeWithTheirRings() {
            const form = createTemporaryObject(formComponent, area)
            const ring = field => findChild(field, "focusRing")
            const eye = findChild(form.password, "passwordEye")
            form.address.input.forceActiveFocus(Qt.TabFocusReason)
            // The keyboard in use: a key pressed that does nothing else.
            keyClick(Qt.Key_Shift)
            compare(ring(form.address).visible, true)
            keyClick(Qt.Key_Tab)
            tryVerify(() => form.password.input.activeFocus, patience)
            compare(ring(form.address).visible, false)
            compare(ring(form.password).visible, true)
            compare(form.password.input.Accessible.name, "Mot de passe")
            keyClick(Qt.Key_Tab)
            tryVerify(() => eye.activeFocus, patience)
            compare(findChild(eye, "focusRing").visible, true)
            compare(ring(form.password).visible, false)
            typeText(form.password, "")
            keyClick(Qt.Key_Tab)
            tryVerify(() => eye.activeFocus, patience)
            form.password.text = "secret"
            keyClick(Qt.Key_Space)
            compare(form.password.input.displayText, "secret")
            keyClick(Qt.Key_Return)
            compare(form.password.input.displayText, "******")
            keyClick(Qt.Key_Enter)
            compare(form.password.input.displayText, "secret")
        }

        function test_errorTurnsTheOutlineRed() {
            const form = createTemporaryObject(formComponent, area)
            const outline = form.email.input.background
            compare(outline.border.color, Qt.color("white"))
            form.email.hasError = true
            compare(outline.border.color, Theme.error)
            form.email.input.forceActiveFocus()
            compare(outline.border.color, Theme.error)
        }

        function test_captionsKeepTheirPlaceWhileHidden() {
            const form = createTemporaryObject(formComponent, area)
            const emailY = form.email.y
            const helperHeight = form.helper.height
            verify(helperHeight > 0)
            form.label.shown = true
            form.helper.shown = true
            compare(form.email.y, emailY)
            compare(form.helper.height, helperHeight)
        }

        function test_hintShowsOnlyWhileEmpty() {
            const form = createTemporaryObject(formComponent, area)
            compare(form.name.input.placeholderText, "Nom")
            typeText(form.name, "x")
            compare(form.name.input.displayText, "x")
        }
    }
}
