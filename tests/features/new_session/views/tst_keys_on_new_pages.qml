import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import Kavro.Features.NewSession.Engine
import KavroAppTest
import KavroNewSessionTest

// A page that the keyboard brings gives the keys, with their ring, to its first control, so
// that the keyboard goes on from there rather than from the top of the window: the player's
// next page its first proposition (the main button where the propositions take no keys), each
// step of the wizard its search field or its first row.
PlayerTestCase {
    id: testCase

    name: "KeysOnNewPages"

    function named(name) {
        return item => AppTestBackend.accessibleName(item) === name
    }

    // The player's next page comes from the keyboard, after the first page was answered or
    // passed as the row says.
    function test_theNextPageOfThePlayer_data() {
        return [
            { tag: "classic, Enter validates and Right brings the next page", mode: "Classique",
              bring: page => {
                  clickAnswer(page, "A")
                  keyClick(Qt.Key_Return)
                  tryVerify(() => !page.viewState.mainActionEnabled, patience, "Enter validates")
                  keyClick(Qt.Key_Right)
              }, first: page => part(card(page), "answerA"), goOn: tabToTheNextProposition },
            { tag: "classic, Enter on the ringed next arrow", mode: "Classique",
              bring: page => {
                  tabTo(part(page, "nextArrow"))
                  keyClick(Qt.Key_Return)
              }, first: page => part(card(page), "answerA"), goOn: tabToTheNextProposition },
            // The propositions take no keys in revision: the main button, which Enter presses.
            { tag: "revision, Enter reveals then passes to the next page", mode: "Revision",
              bring: page => {
                  keyClick(Qt.Key_Return)
                  tryVerify(() => page.viewState.mainAction === "Suivant", patience, "Enter reveals")
                  keyClick(Qt.Key_Return)
              }, first: page => part(page, "mainButton"),
              goOn: page => {
                  compare(page.viewState.mainAction, "Afficher")
                  keyClick(Qt.Key_Return)
                  tryVerify(() => page.viewState.mainAction === "Suivant", patience, "Enter reveals the next page")
                  compare(focusedItem(), part(page, "mainButton"))
                  verifyFocusShown()
              } },
        ]
    }

    // Tab goes on from the first proposition to the next one, not from the exit icon at the top.
    function tabToTheNextProposition(page) {
        keyClick(Qt.Key_Tab)
        tryVerify(() => focusedItem() === part(card(page), "answerB"), patience,
                  "Tab goes on to the next proposition (" + focusedItem() + ")")
        verifyFocusShown()
    }

    function test_theNextPageOfThePlayer(data) {
        const page = play(NewSessionTestBackend.createSession(3, data.mode))
        settle(page)
        data.bring(page)
        tryVerify(() => page.viewState.currentPage === 1, patience, "the next page")
        settle(page)
        const first = data.first(page)
        tryVerify(() => focusedItem() === first, patience, "the keys on " + first + " (" + focusedItem() + ")")
        verifyFocusShown()
        data.goOn(page)
        waitForAnswers()
    }

    // A question of the drawer chosen by the keyboard (Tab and Enter on the questions button,
    // Down, Enter) gives its page's first control the keys with their ring once the drawer is
    // gone; chosen by clicks, the page comes without any ring.
    function test_aQuestionOfTheDrawer_data() {
        const byKeys = page => {
            tabTo(part(page, "questionsButton"))
            keyClick(Qt.Key_Return)
            tryVerify(() => page.drawer.opened, patience, "Enter opens the drawer")
            const list = part(page, "itemScrollController")
            tryVerify(() => list.activeFocus && list.currentIndex === 0, patience, "the keys on the drawer's rows")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            tryVerify(() => list.currentIndex === 2 && focusedItem() === list.currentItem, patience, "the third question")
            keyClick(Qt.Key_Return)
        }
        const byClicks = page => {
            click(part(page, "questionsButton"))
            tryVerify(() => page.drawer.opened, patience, "the drawer opens")
            const list = part(page, "itemScrollController")
            let row = null
            tryVerify(() => (row = list.itemAtIndex(2)) !== null, patience)
            click(row)
        }
        return [
            { tag: "classic, by the keyboard", mode: "Classique", choose: byKeys,
              first: page => part(card(page), "answerA"), goOn: tabToTheNextProposition },
            { tag: "revision, by the keyboard", mode: "Revision", choose: byKeys,
              first: page => part(page, "mainButton"),
              goOn: page => {
                  keyClick(Qt.Key_Return)
                  tryVerify(() => page.viewState.mainAction === "Suivant", patience, "Enter reveals")
              } },
            { tag: "classic, by clicks", mode: "Classique", choose: byClicks, first: null,
              goOn: page => {} },
        ]
    }

    function test_aQuestionOfTheDrawer(data) {
        const page = play(NewSessionTestBackend.createSession(6, data.mode))
        settle(page)
        data.choose(page)
        tryVerify(() => !page.drawer.visible, patience, "the drawer closes")
        tryVerify(() => page.viewState.currentPage === 2, patience, "the chosen page")
        settle(page)
        if (data.first) {
            const first = data.first(page)
            tryVerify(() => focusedItem() === first, patience, "the keys on " + first + " (" + focusedItem() + ")")
            verifyFocusShown()
        } else {
            waitForAnswers()
            compare(shownRings().length, 0, "no ring on " + focusedItem())
        }
        data.goOn(page)
        waitForAnswers()
    }

    // The player's first page, when a key started the session from the wizard's last step,
    // gives its first proposition the keys with their ring; when a click did, no ring shows.
    function test_theFirstPageOfTheSession_data() {
        return [
            { tag: "Enter on Démarrer", byKeyboard: true },
            { tag: "a click on Démarrer", byKeyboard: false },
        ]
    }

    function test_theFirstPageOfTheSession(data) {
        const filters = openFilters("Pneumologie", ["Pneumonies communautaires"])
        const start = part(filters, "startButton")
        tryVerify(() => start.enabled, patience, "Démarrer usable")
        if (data.byKeyboard) {
            keysOn(start)
            verifyFocusShown()
            keyClick(Qt.Key_Return)
        } else {
            click(start)
        }
        const page = waitForRoute("newSessionStarted")
        tryVerify(() => page.viewState.showPages, patience, "the questions load")
        settle(page)
        const first = part(card(page), "answerA")
        if (data.byKeyboard) {
            tryVerify(() => focusedItem() === first, patience, "the keys on " + first + " (" + focusedItem() + ")")
            verifyFocusShown()
            tabToTheNextProposition(page)
        } else {
            waitForAnswers()
            compare(shownRings().length, 0, "no ring on " + focusedItem())
        }
        waitForAnswers()
    }

    // Each step of the wizard comes from the keyboard: from the hub's tile, Enter on a module,
    // Enter on "Suivant".
    function test_theStepsOfTheWizard_data() {
        return [
            { tag: "the hub's tile opens step 1", route: "newSessionModuleSelect",
              bring: () => {
                  tabTo(named("Nouvelle session"))
                  keyClick(Qt.Key_Return)
              }, first: page => control(part(page, "searchField"), "Recherche") },
            { tag: "Enter on a module opens step 2", route: "newSessionCourseSelect",
              bring: () => {
                  const page = openWizard()
                  const modules = part(page, "moduleList")
                  tabTo(item => item.parent === modules.contentItem && named("Pneumologie")(item))
                  keyClick(Qt.Key_Return)
              }, first: page => control(part(page, "searchField"), "Recherche") },
            { tag: "Enter on Suivant opens step 3", route: "newSessionCourseFilter",
              bring: () => {
                  click(control(openWizard(), "Pneumologie", Accessible.Button))
                  const courses = waitForRoute("newSessionCourseSelect")
                  click(control(courses, "Pneumonies communautaires", Accessible.Button))
                  tabTo(named("Suivant"))
                  keyClick(Qt.Key_Return)
              }, first: page => part(part(page, "yearsGroup"), "optionBox") },
        ]
    }

    function test_theStepsOfTheWizard(data) {
        data.bring()
        const page = waitForRoute(data.route)
        const first = data.first(page)
        tryVerify(() => focusedItem() === first, patience, "the keys on " + first + " (" + focusedItem() + ")")
        verifyFocusShown()
        // Tab goes on from there, not from the home icon at the top.
        tryVerify(() => page.viewState.content === undefined || page.viewState.content !== ContentState.Loading,
                  patience, "the step's rows")
        keyClick(Qt.Key_Tab)
        tryVerify(() => focusedItem() !== first, patience, "Tab moves on")
        verify(focusedItem() !== part(page, "homeButton"), "Tab goes on from " + first + ", not from the top")
        verifyFocusShown()
        waitForAnswers()
    }
}
