import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import Kavro.Features.SearchByKeyword
import KavroAppTest
import KavroNewSessionTest

// The demo account signs in, composes and plays a session, sees the results and the history,
// walks through its lists, notes and the search, edits its profile and signs out: every screen
// on the way shows without a QML warning (any one fails the test).
AppTestCase {
    id: testCase

    name: "DemoJourney"
    appWidth: 1280
    appHeight: 800

    // A part of an open sheet or dialog (the navigator's overlays live in the route stack).
    function overlayPart(objectName) {
        let found = null
        tryVerify(() => (found = findChild(findChild(app.contentItem, "routeStack"), objectName)) !== null, patience,
                  objectName + " shown")
        return found
    }

    function back() {
        NavigationService.pop()
    }

    function signIn() {
        click(control(currentPage(), "Connexion"))
        const login = waitForRoute("login")
        typeInto(part(login, "emailField"), "demo@kavro.test")
        typeInto(part(login, "passwordField"), AppTestBackend.demoPassword())
        click(part(login, "loginButton"))
        return waitForRoute("home")
    }

    function composeAndStartASession() {
        let page = open("newSessionModuleSelect")
        tryVerify(() => page.viewState.content === ContentState.Items, patience, "the modules")
        typeInto(part(page, "searchField"), "cardio")
        click(control(page, "Cardiologie", Accessible.Button))
        page = waitForRoute("newSessionCourseSelect")
        click(control(page, "Insuffisance cardiaque", Accessible.Button))
        click(control(page, "Suivant"))
        page = waitForRoute("newSessionCourseFilter")
        tryVerify(() => !page.viewState.busy && page.viewState.questionsNumber > 0, patience, "the count")
        click(part(page, "startButton"))
        page = waitForRoute("newSessionStarted")
        tryVerify(() => page.viewState.showPages, patience, "the questions")
        return page
    }

    // A short classic session played to its results.
    function playToTheResults() {
        const id = NewSessionTestBackend.createSession(2, "Classique")
        NavigationService.pushNamedAndRemoveUntilFirst("newSessionStarted", {
            sessionId: id, isResume: false, lastPage: 0, isLastQuestionAnswered: false })
        const page = waitForRoute("newSessionStarted")
        tryVerify(() => page.viewState.showPages, patience, "the questions")
        for (let question = 0; question < 2; ++question) {
            tryVerify(() => page.pages.currentIndex === question && !page.pages.moving, patience, "page " + question)
            const card = findChild(page, "card" + question)
            for (const letter of card.cardState.correctAnswers) {
                const row = part(card, "answer" + letter)
                reveal(row)
                // Apart enough not to make a double click.
                mouseClick(row, row.width / 2, row.height / 2, Qt.LeftButton, Qt.NoModifier, 450)
                tryVerify(() => part(card, "answer" + letter).ticked, patience, "row " + letter + " ticked")
            }
            click(control(page, "Valider"))
            if (question === 0) {
                tryVerify(() => !control(page, "Valider").enabled, patience, "judged")
                click(control(page, "Suivant", Accessible.Button))
            }
        }
        tryVerify(() => page.viewState.mainAction === "Terminer", patience, "the last one judged")
        click(control(page, "Terminer"))
        return waitForRoute("sessionStatisticsView")
    }

    // The question screen's first page has come (or its empty or error panel).
    function waitForQuestions(page) {
        tryVerify(() => {
            const spinner = findChild(page, "loadingSpinner")
            return spinner && !spinner.visible
        }, patience, "the questions of " + page)
    }

    function visitQuestionScreens() {
        // The lists, a list's questions, the notes and the search.
        let page = open("myLists")
        let row = null
        tryVerify(() => (row = findChild(page, "listRow")) !== null, patience, "a list")
        click(row)
        waitForQuestions(waitForRoute("listQuestions"))
        back()
        waitForRoute("myLists")
        back()

        waitForQuestions(open("myNotes"))
        back()

        page = open("searchByKeyword")
        for (const character of "coeur")
            keyClick(character)
        tryVerify(() => page.viewState.content === ContentState.Items && !page.controller.busy, patience,
                  "the search")
        // A card opened and closed again.
        let frame = null
        tryVerify(() => (frame = findChild(page, "cardFrame")) !== null, patience, "a card")
        frame.toggle()
        tryVerify(() => frame.expanded, patience, "the card opens")
        frame.toggle()
        tryVerify(() => !frame.expanded, patience, "the card closes")
        click(part(page, "notesChip"))
        click(part(page, "notesChip"))
        back()
    }

    function visitProfile() {
        click(part(currentPage(), "profileMenuButton"))
        click(overlayPart("myProfileEntry"))
        const main = waitForRoute("myProfileMain")
        for (const [entry, route] of [["modifyInfosEntry", "myProfileModifyInfos"], ["settingsEntry", "myProfileSettings"],
                                      ["changePasswordEntry", "myProfileChangePassword"],
                                      ["deleteAccountEntry", "myProfileDeleteAccount"], ["aboutEntry", "myProfileAbout"]]) {
            click(part(main, entry))
            const page = waitForRoute(route)
            if (route === "myProfileModifyInfos")
                tryVerify(() => !page.isLoading, patience, "the profile")
            back()
            waitForRoute("myProfileMain")
        }
        back()
        waitForRoute("home")
        click(part(currentPage(), "profileMenuButton"))
        click(overlayPart("myAccountEntry"))
        waitForRoute("myAccount")
        back()
        waitForRoute("home")
    }

    function test_theDemoJourneyPrintsNoQmlWarning() {
        signIn()
        composeAndStartASession()
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        playToTheResults()
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")

        let page = open("previousSessions")
        tryVerify(() => findChild(page, "sessionsList") && findChild(page, "sessionsList").count > 0, patience,
                  "the sessions")
        back()
        waitForRoute("home")

        visitQuestionScreens()
        waitForRoute("home")
        visitProfile()

        click(part(currentPage(), "profileMenuButton"))
        click(overlayPart("disconnectEntry"))
        click(overlayPart("confirmButton"))
        waitForRoute("introScreen")
        waitForAnswers()
    }
}
