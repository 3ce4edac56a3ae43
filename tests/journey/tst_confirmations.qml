import QtQuick
import QtQuick.Controls
import Kavro.Core
import KavroAppTest
import KavroNewSessionTest

// Every confirmation of the application opens on the choice that changes nothing: "Annuler"
// takes the keys at once, so that Enter right after the opening only closes it; Tab goes on to
// the other button and back. Opened from the keyboard, its ring shows.
AppTestCase {
    id: testCase

    name: "Confirmations"
    firstRoute: "home"

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function opened(id) {
        return findChild(app.contentItem, "routeStack").overlays[id]
    }

    function test_aConfirmationOpensOnAnnuler_data() {
        const core = "qrc:/Kavro/Core/ui/widgets/"
        const features = "qrc:/Kavro/Features/"
        return [
            { tag: "quit session", url: features + "NewSession/widgets/QuitSessionSheet.qml" },
            { tag: "close the window during a session", url: features + "NewSession/widgets/CloseAppDialog.qml",
              confirm: "closeButton" },
            { tag: "delete session", url: features + "PreviousSessions/widgets/DeleteSessionSheet.qml" },
            { tag: "delete list", url: features + "MyLists/widgets/DeleteListSheet.qml" },
            { tag: "sign-out", url: core + "profile_popup_menu/SignOutSheet.qml" },
            { tag: "delete note text", url: core + "question_expansion_tile/sheets/DeleteNoteSheet.qml" },
            { tag: "delete attachment", url: core + "question_expansion_tile/sheets/DeleteAttachmentSheet.qml" },
            { tag: "hide question", url: core + "question_expansion_tile/sheets/HideShowSheet.qml" },
            { tag: "paste code", url: core + "form_fields/PasteCodeDialog.qml", properties: { code: "1234" },
              cancel: "cancelPasteButton", confirm: "confirmPasteButton" },
        ]
    }

    // The buttons are "cancelButton" and "confirmButton" unless the row names them.
    function test_aConfirmationOpensOnAnnuler(data) {
        const cancel = data.cancel || "cancelButton"
        const confirm = data.confirm || "confirmButton"
        // The keyboard is in use: the control that holds the keys shows its ring.
        tabTo(() => true)
        // Enter at once, while the sheet still slides in: it only closes.
        let id = NavigationService.openOverlay(data.url, data.properties || {})
        let popup = opened(id)
        verify(popup, "opened")
        const confirmations = []
        if (popup.confirmed)
            popup.confirmed.connect(() => confirmations.push(data.tag))
        compare(focusedItem().objectName, cancel, "the keys go to Annuler from the start")
        verifyFocusShown()
        keyClick(Qt.Key_Return)
        tryVerify(() => !NavigationService.isOverlayOpen(id) && shownPopups().length === 0, patience, "Enter closes it")
        compare(confirmations, [], "nothing confirmed")
        compare(NavigationService.currentRouteName, "home")

        // Once it stands: the ring on Annuler, Tab to the other button and back.
        id = NavigationService.openOverlay(data.url, data.properties || {})
        popup = opened(id)
        tryVerify(() => popup.opened, patience)
        compare(focusedItem().objectName, cancel)
        verifyFocusShown()
        compare(tabTo(() => true).objectName, confirm)
        compare(tabTo(() => true, true).objectName, cancel)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !NavigationService.isOverlayOpen(id) && shownPopups().length === 0, patience, "Escape closes it")
    }

    // Opens the player on a session of two questions and waits for its first page.
    function play() {
        const id = NewSessionTestBackend.createSession(2, "Classique")
        NavigationService.pushNamedAndRemoveUntilFirst("newSessionStarted", {
            sessionId: id, isResume: false, lastPage: 0, isLastQuestionAnswered: false })
        const page = waitForRoute("newSessionStarted")
        tryVerify(() => page.viewState.showPages && page.pages.currentIndex === 0, patience, "the first page")
        waitForAnswers()
        return page
    }

    // The quit sheet and the sign-in-expiry dialog open with the keys on their button, however
    // they opened, so that Enter presses it; the ring shows only when the keyboard opened the
    // sheet (or was in use when the dialog came), not after a click.
    function test_theKeysOnOpening_data() {
        return [
            { tag: "quit sheet, a click on the exit icon", dialog: false, byKeyboard: false },
            { tag: "quit sheet, Enter on the exit icon", dialog: false, byKeyboard: true },
            { tag: "expiry dialog, after a click", dialog: true, byKeyboard: false },
            { tag: "expiry dialog, while the keyboard is in use", dialog: true, byKeyboard: true },
        ]
    }

    function test_theKeysOnOpening(data) {
        const page = play()
        const exit = findChild(page, "exitButton")
        const proposition = findChild(findChild(page, "card0"), "answerA")
        if (data.dialog) {
            if (data.byKeyboard)
                tabTo(proposition)
            else
                click(proposition)
            NavigationService.openOverlay("qrc:/Kavro/Core/ui/widgets/UnauthorizedUserDialog.qml", {}, false)
        } else if (data.byKeyboard) {
            tabTo(exit)
            keyClick(Qt.Key_Return)
        } else {
            click(exit)
        }
        const button = data.dialog ? "returnButton" : "cancelButton"
        tryVerify(() => focusedItem() && focusedItem().objectName === button, patience,
                  "the keys on " + button + " (" + focusedItem() + ")")
        tryVerify(() => {
            const overlays = findChild(app.contentItem, "routeStack").overlays
            return Object.keys(overlays).some(id => overlays[id].opened)
        }, patience, "the sheet or dialog stands")
        compare(focusedItem().objectName, button, "the keys stay on the button")
        compare(shownRings().length, data.byKeyboard ? 1 : 0, "the ring shows only for the keyboard: " + shownRings())
        if (data.byKeyboard)
            verifyFocusShown()
        keyClick(Qt.Key_Return)
        if (data.dialog) {
            waitForRoute("introScreen")
        } else {
            tryVerify(() => shownPopups().length === 0, patience, "Enter on Annuler closes the sheet")
            compare(NavigationService.currentRouteName, "newSessionStarted")
        }
    }

    // The quit sheet just opened over the player, "Annuler" ringed, at phone and desktop widths,
    // taken only when KAVRO_SCREENSHOT_DIR names a folder.
    // Whether the sheet holding `control` stands at rest, its bottom on the window's.
    function sheetInPlace(control) {
        const overlay = app.Overlay.overlay
        let item = control
        while (item.parent && item.parent !== overlay)
            item = item.parent
        return item.parent === overlay && Math.abs(item.y + item.height - overlay.height) < 0.5
    }

    function test_screenshots() {
        const folder = AppTestBackend.screenshotDir()
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [1280, 800]]) {
            app.width = size[0]
            app.height = size[1]
            const id = NewSessionTestBackend.createSession(2, "Classique")
            NavigationService.pushNamedAndRemoveUntilFirst("newSessionStarted", {
                sessionId: id, isResume: false, lastPage: 0, isLastQuestionAnswered: false })
            const page = waitForRoute("newSessionStarted")
            tryVerify(() => page.viewState.showPages && page.pages.currentIndex === 0, patience, "the first page")
            waitForAnswers()
            keyClick(Qt.Key_Escape)
            let cancel = null
            tryVerify(() => (cancel = findChild(findChild(app.contentItem, "routeStack"), "cancelButton")) !== null
                      && cancel.activeFocus && shownRings().length === 1, patience, "the quit sheet stands, Annuler ringed (" + focusedItem() + ")")
            verifyFocusShown()
            tryVerify(() => sheetInPlace(cancel), patience, "the quit sheet has slid in")
            grabImage(app.contentItem.parent).save(folder + "/confirmation_quit_sheet_" + size[0] + ".png")
            keyClick(Qt.Key_Return)
            tryVerify(() => shownPopups().length === 0, patience)
            compare(NavigationService.currentRouteName, "newSessionStarted")
            NavigationService.pushNamedAndRemoveAll("home")
            waitForRoute("home")
        }
        app.width = appWidth
        app.height = appHeight
    }
}
