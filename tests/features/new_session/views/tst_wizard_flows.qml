import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// The new-session wizard driven as a user would, from the hub to the player, against the
// local back-end.
WizardTestCase {
    name: "WizardFlows"

    function test_fromAModuleToThePlayer() {
        let page = openWizard()
        compare(controlsNamed(page, "Cardiologie", Accessible.Button).length, 1)
        typeInto(control(page, "Recherche"), "PNEU")
        compare(controlsNamed(page, "Cardiologie", Accessible.Button).length, 0)
        click(control(page, "Pneumologie", Accessible.Button))

        page = waitForRoute("newSessionCourseSelect")
        click(control(page, "Pneumonies communautaires", Accessible.Button))  // the row
        click(control(page, "Asthme", Accessible.CheckBox))                   // its box
        typeInto(control(page, "Recherche"), "asth")
        compare(controlsNamed(page, "Pneumonies communautaires", Accessible.Button).length, 0)
        click(control(page, "Effacer la recherche"))
        compare(controlsNamed(page, "Pneumonies communautaires", Accessible.Button).length, 1)
        compare(part(page, "selectAll").label, "Sélectionner tout/rien (2)")
        click(control(page, "Suivant"))

        page = waitForRoute("newSessionCourseFilter")
        tryVerify(() => countBodies().length === 1 && !page.viewState.busy, patience, "the first count")
        const opening = JSON.parse(countBodies()[0])
        compare(opening.courses, [203, 201])
        compare(opening.years, [2019, 2020, 2021, 2022, 2023, 2024])
        compare(shownCount(page), NewSessionTestBackend.questionCount(countBodies()[0]))

        click(control(part(page, "yearsGroup"), "2024", Accessible.Button))         // a label
        click(control(part(page, "sourcesGroup"), "Faculté d'Oran", Accessible.CheckBox))
        click(control(part(page, "consultationFilter"), "Non consultées", Accessible.RadioButton))
        click(control(part(page, "modeGroup"), "Révision", Accessible.RadioButton))
        tryVerify(() => countBodies().length === 2 && !page.viewState.busy, patience, "the count of the changes")
        const changed = JSON.parse(countBodies()[1])
        compare(changed.years, [2019, 2020, 2021, 2022, 2023])
        compare(changed.sources, [1, 3, 4])
        compare(changed.additionalFilter, "Non_Consultees")
        compare(changed.mode, "Revision")
        const expected = NewSessionTestBackend.questionCount(countBodies()[1])
        verify(expected !== NewSessionTestBackend.questionCount(countBodies()[0]), "the changes alter the count")
        compare(shownCount(page), expected)

        // The player replaces the three steps at once: the first step ("Étape 1/3" and its
        // spinner) never shows on the way.
        const stack = page.StackView.view
        compare(stack.depth, 4)
        const stepOne = stack.get(1)
        verify(!stepOne.visible)
        let stepOneShown = false
        stepOne.visibleChanged.connect(() => stepOneShown = stepOneShown || stepOne.visible)
        click(control(page, "Démarrer"))
        const player = waitForRoute("newSessionStarted")
        verify(!stepOneShown, "the first step showed on the way to the player")
        compare(stack.depth, 2)
        compare(NavigationService.routeNames(), ["home", "newSessionStarted"])
        const started = NavigationService.currentRouteArguments()
        compare(started.isResume, false)
        compare(started.lastPage, 0)
        compare(started.isLastQuestionAnswered, false)
        compare(NewSessionTestBackend.sessionMode(started.sessionId), "Revision")
        compare(startBodies().length, 1)
        compare(JSON.parse(startBodies()[0]), changed)
        compare(player.viewState.arguments.sessionId, started.sessionId)
    }

    function test_aDoubleClickOnStartCreatesOneSession() {
        const page = openFilters("Cardiologie", ["Insuffisance cardiaque"])
        AppTestBackend.holdAnswers("POST", "/sessions/start")
        const start = control(page, "Démarrer")
        verify(start.enabled)
        mouseDoubleClickSequence(start)
        AppTestBackend.releaseAnswers()
        waitForRoute("newSessionStarted")
        compare(startBodies().length, 1)
    }

    // "Démarrer" keeps the colour of the last count while a count is on its way, and takes no
    // tap until it is answered.
    function test_startIsGreenByTheCountAloneAndTakesNoTapWhileACountRuns_data() {
        return [
            { tag: "count 7", count: 7, green: true },
            { tag: "count 0", count: 0, green: false },
        ]
    }

    function test_startIsGreenByTheCountAloneAndTakesNoTapWhileACountRuns(data) {
        const page = openFilters("Cardiologie", ["Insuffisance cardiaque"])
        const start = control(page, "Démarrer")
        const rattrapage = control(part(page, "examTypeGroup"), "Rattrapage", Accessible.CheckBox)
        const isGreen = () => Qt.colorEqual(start.background.color, Theme.success)
        AppTestBackend.setFault("POST", "/sessions/questionsnumber", { status: 200, body: String(data.count), times: 1 })
        click(rattrapage)
        tryVerify(() => countBodies().length === 2 && !page.viewState.busy, patience, "the scripted count")
        compare(shownCount(page), data.count)
        compare(isGreen(), data.green)
        compare(start.enabled, data.green)

        AppTestBackend.holdAnswers("POST", "/sessions/questionsnumber")
        click(rattrapage)
        tryVerify(() => page.viewState.busy, patience, "the count on its way")
        verify(part(page, "startSpinner").visible)
        compare(isGreen(), data.green, "the colour while the count runs")
        verify(!start.enabled, "no tap while the count runs")
        mouseClick(start)
        AppTestBackend.releaseAnswers()
        waitForAnswers()
        compare(startBodies().length, 0)
        verify(!part(page, "startSpinner").visible)
    }

    function test_failedCountAndRefusedStartShowTheirMessages() {
        const page = openFilters("Cardiologie", ["Hypertension artérielle"])
        const count = shownCount(page)
        verify(count > 0)
        AppTestBackend.setFault("POST", "/sessions/questionsnumber", { status: 500, times: 1 })
        click(control(part(page, "examTypeGroup"), "Rattrapage", Accessible.CheckBox))
        waitForToast("Une erreur est survenue")
        compare(shownCount(page), count)
        verify(control(page, "Démarrer").enabled)

        AppTestBackend.setFault("POST", "/sessions/start", { status: 404, body: "{\"errorKey\":\"not_found\"}" })
        click(control(page, "Démarrer"))
        waitForToast("Aucune question trouvée pour ce filtre")
        compare(NavigationService.currentRouteName, "newSessionCourseFilter")
        tryVerify(() => control(page, "Démarrer").enabled, patience)
    }

    function test_stepsGoBackAsTheyWereLeftAndHomeLeavesTheWizard() {
        let page = openFilters("Neurologie", ["Épilepsie", "Accidents vasculaires cérébraux"])
        click(control(page, "Précedent"))
        page = waitForRoute("newSessionCourseSelect")
        compare(page.viewState.selectedCount, 2)
        verify(control(page, "Épilepsie", Accessible.CheckBox).checked)
        click(control(page, "Sélectionner tout/rien (2)", Accessible.Button))
        compare(part(page, "selectAll").label, "Sélectionner tout/rien (3)")
        click(control(page, "Précedent"))
        page = waitForRoute("newSessionModuleSelect")
        click(control(page, "Neurologie", Accessible.Button))
        page = waitForRoute("newSessionCourseSelect")
        compare(page.viewState.selectedCount, 0)
        click(control(page, "Suivant"))
        waitForToast("Aucun cours sélectionné")
        click(control(page, "Écran d'accueil"))
        waitForRoute("home")
        compare(NavigationService.routeNames(), ["home"])
    }
}
