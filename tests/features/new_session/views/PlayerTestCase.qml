import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// A test case over the session player on the real root view against the local back-end,
// signed in as the demo account, with the helpers that play a session.
WizardTestCase {
    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
        NewSessionTestBackend.useRecordingWindow()
        AppLifecycle.setFollowsApplication(false)
    }

    // A part of an open sheet or dialog (the navigator's overlays live in the route stack).
    function overlayPart(objectName) {
        return findChild(findChild(app.contentItem, "routeStack"), objectName)
    }

    // Opens the player on a session as the wizard does and waits for its first page.
    function play(sessionId, resume, lastPage) {
        NavigationService.pushNamedAndRemoveUntilFirst("newSessionStarted", {
            sessionId: sessionId, isResume: resume || false, lastPage: lastPage || 0, isLastQuestionAnswered: false })
        const page = waitForRoute("newSessionStarted")
        tryVerify(() => page.viewState.showPages || page.viewState.hasError || page.viewState.showEmpty, patience,
                  "the questions load")
        tryVerify(() => page.pages.currentIndex === page.viewState.currentPage, patience)
        return page
    }

    function card(page) {
        let found = null
        tryVerify(() => (found = findChild(page, "card" + page.viewState.currentPage)) !== null, patience)
        return found
    }

    // Ticks rows as a user does, one click each (apart enough not to make a double click).
    function clickAnswer(page, letters) {
        const c = card(page)
        for (const letter of letters) {
            const row = part(c, "answer" + letter)
            reveal(row)
            mouseClick(row, row.width / 2, row.height / 2, Qt.LeftButton, Qt.NoModifier, 450)
            tryVerify(() => part(card(page), "answer" + letter).ticked, patience, "row " + letter + " ticked")
        }
    }

    // The pages have stopped and the current page has slid into place.
    function settle(page) {
        const pages = page.pages
        tryVerify(() => !pages.moving && !pages.flicking && pages.currentItem !== null
                  && Math.abs(pages.contentX - pages.currentItem.x) < 0.5, patience, "the page is in place")
    }

    // An open sheet of the card (once what it loads as it opens has come), and the wait for it
    // to leave (its modal veil takes clicks until then).
    function sheet(objectName) {
        let found = null
        tryVerify(() => (found = findChild(app, objectName)) !== null && found.opened, patience,
                  "sheet " + objectName + " open")
        waitForAnswers()
        return found
    }

    function shown(objectName) {
        const found = findChild(app, objectName)
        return found !== null && found.visible
    }

    function sheetGone(objectName) {
        tryVerify(() => {
            const found = findChild(app, objectName)
            return !found || !found.visible
        }, patience, "sheet " + objectName + " closed")
    }
}
