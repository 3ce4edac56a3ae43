import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroHistoryTest

HistoryTestCase {
    name: "PreviousSessions"


    function test_theHubOpensTheHistoryWithOneCardPerSession() {
        const tile = findChild(currentPage(), "previousSessionsTile")
        tryCompare(tile, "opacity", 1, patience)
        const loads = sessionLoads()
        click(tile)
        const page = waitForRoute("previousSessions")
        waitForLoad(page, loads)
        const shown = cards(page)
        compare(shown.length, 3)
        compare(shown.map(c => c.stateLabel), ["En cours", "Abandonnée", "Terminée"])
        const finished = cardInState(page, "Terminée")
        compare(finished.moduleName, "Cardiologie")
        compare(finished.correctText, "06")
        compare(finished.wrongText, "02")
        compare(finished.visitedText, "08")
        verify(/^\d\d\/\d\d\/\d{4}$/.test(finished.startDate), finished.startDate)
        verify(/^\d\d:\d\d$/.test(finished.startTime), finished.startTime)
        compare(String(finished.stateColor), "#179d44")
        compare(String(cardInState(page, "Abandonnée").stateColor), "#abb7c6")
    }

    function test_theDialogOffersWhatEachStateAllows_data() {
        return [
            { tag: "running", state: "En cours", entries: ["Reprendre", "Recommencer", "Supprimer"] },
            { tag: "finished", state: "Terminée", entries: ["Recommencer", "Supprimer"] },
            { tag: "abandoned", state: "Abandonnée", entries: ["Supprimer"] },
        ]
    }

    function test_theDialogOffersWhatEachStateAllows(data) {
        const page = openHistory()
        openActions(page, data.state)
        compare(dialogEntries(), data.entries)
        keyClick(Qt.Key_Escape)
        waitForGone("actionDialogTitle")
        compare(NavigationService.currentRouteName, "previousSessions")
    }

    function test_resumeOpensThePlayerOnlyWithThisComputersData() {
        const page = openHistory()
        const running = cardInState(page, "En cours")
        const id = running.sessionId

        // No resume data here: the same-device toast, the dialog stays.
        openActions(page, "En cours")
        click(overlayChild("dialogItemReprendre"))
        waitForToast("La reprise est uniquement possible sur le même appareil où la session a été démarrée")
        compare(ToastService.gravity, ToastGravity.Bottom)
        verify(overlayChild("actionDialogTitle").visible)

        // Another session's data, or one file missing: the same.
        HistoryTestBackend.storeResumeData(id + 1, 2, true, true)
        ToastService.hide()
        click(overlayChild("dialogItemReprendre"))
        waitForToast("La reprise est uniquement possible sur le même appareil où la session a été démarrée")
        HistoryTestBackend.storeResumeData(id, 2, true, false)
        ToastService.hide()
        click(overlayChild("dialogItemReprendre"))
        waitForToast("La reprise est uniquement possible sur le même appareil où la session a été démarrée")

        // Damaged data: the engine's failure, and the history stays usable.
        HistoryTestBackend.storeResumeData(id, 2, true, true)
        HistoryTestBackend.storeValue("resumableSessionID", "abc")
        ToastService.hide()
        click(overlayChild("dialogItemReprendre"))
        waitForToast("Une erreur est survenue")
        verify(overlayChild("actionDialogTitle").visible)
        compare(NavigationService.currentRouteName, "previousSessions")

        // This computer's data of that session: the player, with the stored page and flag.
        HistoryTestBackend.storeResumeData(id, 2, true, true)
        click(overlayChild("dialogItemReprendre"))
        tryVerify(() => NavigationService.currentRouteName === "newSessionStarted", patience)
        compare(NavigationService.routeNames(), ["home", "newSessionStarted"])
        const args = NavigationService.currentRouteArguments()
        compare(Number(args.sessionId), Number(id))
        compare(args.isResume, true)
        compare(args.lastPage, 2)
        compare(args.isLastQuestionAnswered, true)
        HistoryTestBackend.removeResumeFiles()
    }

    function test_restartWithAllQuestionsOpensTheNewSessionOnce() {
        const page = openHistory()
        const finished = cardInState(page, "Terminée")
        const before = HistoryTestBackend.sessionCount()
        openActions(page, "Terminée")
        click(overlayChild("dialogItemRecommencer"))
        waitForGone("actionDialogTitle")
        const row = waitForOverlayChild("restartAllRow")
        // A held answer: the second tap comes while the first restart runs.
        AppTestBackend.holdAnswers("POST", "/sessions/{id}/restart")
        click(row)
        tryVerify(() => row.busy, patience, "the row's spinner")
        click(row)
        AppTestBackend.releaseAnswers()
        tryVerify(() => NavigationService.currentRouteName === "newSessionStarted", patience)
        compare(restartTargets(), ["/v1/sessions/" + finished.sessionId + "/restart?failedOnly=false"])
        compare(HistoryTestBackend.sessionCount(), before + 1)
        compare(NavigationService.routeNames(), ["home", "newSessionStarted"])
        const args = NavigationService.currentRouteArguments()
        verify(Number(args.sessionId) !== Number(finished.sessionId))
        verify(HistoryTestBackend.hasSession(args.sessionId))
        compare(args.isResume, false)
        compare(args.lastPage, 0)
        compare(args.isLastQuestionAnswered, false)
    }

    function test_restartWithTheFailedQuestions() {
        const page = openHistory()
        const finished = cardInState(page, "Terminée")
        openActions(page, "Terminée")
        click(overlayChild("dialogItemRecommencer"))
        click(waitForOverlayChild("restartFailedRow"))
        tryVerify(() => NavigationService.currentRouteName === "newSessionStarted", patience)
        compare(restartTargets(), ["/v1/sessions/" + finished.sessionId + "/restart?failedOnly=true"])
        compare(HistoryTestBackend.questionCount(HistoryTestBackend.currentSessionId()), 2)
    }

    function test_failedQuestionsAreNotOfferedWithoutWrongAnswers() {
        // A finished session without any wrong answer.
        AppTestBackend.setFault("GET", "/sessions", { status: 200, body: JSON.stringify([
            { id: 9001, questionsNumber: 4, questionsNotAnswered: 0, correctAnswers: 4, wrongAnswers: 0,
              visitedQuestions: 4, note: 100, mention: "Excellent", module: null, state: "Terminee",
              mode: "Classique", start: "2024-03-01T23:30:00Z", end: "2024-03-01T23:50:00Z", duration: 60,
              durationOnQuestion: 15 } ]) })
        const page = openHistory()
        compare(cardInState(page, "Terminée").moduleName, "")
        openActions(page, "Terminée")
        click(overlayChild("dialogItemRecommencer"))
        const failed = waitForOverlayChild("restartFailedRow")
        verify(!failed.offered)
        click(failed)
        waitForAnswers()
        compare(restartTargets().length, 0)
        compare(NavigationService.currentRouteName, "previousSessions")
    }

    function test_aRestartAnsweredAfterItsSheetWasDismissedOpensNothing() {
        const page = openHistory()
        const before = HistoryTestBackend.sessionCount()
        openActions(page, "Terminée")
        click(overlayChild("dialogItemRecommencer"))
        const row = waitForOverlayChild("restartAllRow")
        AppTestBackend.holdAnswers("POST", "/sessions/{id}/restart")
        click(row)
        tryVerify(() => row.busy, patience)
        keyClick(Qt.Key_Escape)
        waitForGone("restartAllRow")
        // The back-end makes the session; the answer changes nothing on screen.
        AppTestBackend.releaseAnswers()
        tryVerify(() => HistoryTestBackend.sessionCount() === before + 1, patience, "the restart is answered")
        waitForAnswers()
        compare(NavigationService.currentRouteName, "previousSessions")
        compare(toast(), "")
    }

    function test_aRefusedRestartClosesTheSheetWithItsMessage() {
        const page = openHistory()
        AppTestBackend.setFault("POST", "/sessions/{id}/restart", { status: 404, body: '{"errorKey":"not_found"}' })
        openActions(page, "Terminée")
        click(overlayChild("dialogItemRecommencer"))
        click(waitForOverlayChild("restartAllRow"))
        waitForToast("Aucune question trouvée pour ce filtre")
        compare(ToastService.gravity, ToastGravity.Bottom)
        waitForGone("restartAllRow")
        compare(NavigationService.currentRouteName, "previousSessions")
    }

    function test_deleteRemovesTheCardWithoutReloading() {
        const page = openHistory()
        const abandoned = cardInState(page, "Abandonnée")
        const id = abandoned.sessionId
        const loads = HistoryTestBackend.requestTargets("GET", "/sessions").length
        openActions(page, "Abandonnée")
        click(overlayChild("dialogItemSupprimer"))
        const question = waitForOverlayChild("sheetMessage")
        compare(question.text, "Étes-vous certain de vouloir supprimer cette session?")
        click(overlayChild("confirmButton"))
        waitForToast("Session supprimée avec succès")
        waitForGone("sheetMessage")
        compare(page.sessionCount, 2)
        verify(!HistoryTestBackend.hasSession(id))
        compare(HistoryTestBackend.requestTargets("GET", "/sessions").length, loads)
        verify(cards(page).every(c => c.stateLabel !== "Abandonnée"))
    }

    function test_aDeletionAnsweredAfterItsSheetWasDismissedStillRemovesTheCard() {
        const page = openHistory()
        const id = cardInState(page, "Abandonnée").sessionId
        openActions(page, "Abandonnée")
        click(overlayChild("dialogItemSupprimer"))
        waitForOverlayChild("sheetMessage")
        AppTestBackend.holdAnswers("DELETE", "/sessions/{id}/cancel")
        const confirm = overlayChild("confirmButton")
        click(confirm)
        tryVerify(() => confirm.busy, patience, "the spinner")
        // The sheet takes no tap meanwhile.
        click(overlayChild("cancelButton"))
        verify(overlayChild("sheetMessage").visible)
        keyClick(Qt.Key_Escape)
        waitForGone("sheetMessage")
        AppTestBackend.releaseAnswers()
        tryVerify(() => page.sessionCount === 2, patience, "the card goes")
        verify(!HistoryTestBackend.hasSession(id))
        compare(toast(), "")
    }

    function test_aFailedDeletionShowsItsMessage() {
        const page = openHistory()
        AppTestBackend.setFault("DELETE", "/sessions/{id}/cancel", { status: 400, body: '{"errorKey":"not_found"}' })
        openActions(page, "Abandonnée")
        click(overlayChild("dialogItemSupprimer"))
        click(waitForOverlayChild("confirmButton"))
        waitForToast("Une erreur est survenue")
        waitForGone("sheetMessage")
        compare(page.sessionCount, 3)
    }

    function test_aFailedLoadShowsThePanelAndAPullLoadsAgain() {
        AppTestBackend.setFault("GET", "/sessions", { dropConnection: true })
        const page = openHistory()
        const panel = part(page, "errorPanel")
        verify(panel.visible)
        compare(panel.message, "Veuillez vérifier votre connexion internet")
        AppTestBackend.clearFaults()
        const loads = sessionLoads()
        pullDown(panel)
        waitForLoad(page, loads)
        verify(part(page, "sessionsList").visible)
        compare(page.sessionCount, 3)
        verify(!panel.visible)
    }

    function test_noSessionShowsTheEmptyViewWhichAPullReloads() {
        AppTestBackend.setFault("GET", "/sessions", { status: 200, body: "[]", times: 1 })
        const page = openHistory()
        verify(part(page, "emptySessionsView").visible)
        compare(part(page, "emptySessionsText").text, "Aucune session précedente")
        const loads = sessionLoads()
        pullDown(part(page, "emptySessionsView"))
        waitForLoad(page, loads)
        compare(page.sessionCount, 3)
    }

    function test_theKeyboardReachesTheCardsAndTheDialog() {
        const page = openHistory()
        const first = cards(page)[0]
        first.forceActiveFocus()
        keyClick(Qt.Key_Down)
        verify(cards(page)[1].activeFocus)
        keyClick(Qt.Key_Return)
        waitForOverlayChild("actionDialogTitle")
        tryVerify(() => overlayChild("dialogItemSupprimer").activeFocus, patience)
        keyClick(Qt.Key_Space)
        waitForOverlayChild("sheetMessage")
        keyClick(Qt.Key_Escape)
        waitForGone("sheetMessage")
        keyClick(Qt.Key_Escape)
        waitForRoute("home")
    }
}
