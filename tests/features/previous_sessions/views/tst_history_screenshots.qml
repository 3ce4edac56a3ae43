import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroHistoryTest

// Pictures of the results screen, the history and its dialog and sheets at phone, tablet and
// desktop widths, written to KAVRO_SCREENSHOT_DIR when it is set (nothing is checked).
HistoryTestCase {
    name: "HistoryScreenshots"

    function shoot(name) {
        waitForRendering(app.contentItem, 200)
        wait(400)
        const image = grabImage(app.contentItem)
        image.save(AppTestBackend.screenshotDir() + "/" + name + "_" + app.width + ".png")
    }

    function test_screens_data() {
        return [ { tag: "375", width: 375, height: 812 }, { tag: "768", width: 768, height: 1024 },
                 { tag: "1280", width: 1280, height: 800 } ]
    }

    function test_screens(data) {
        if (AppTestBackend.screenshotDir() === "")
            skip("KAVRO_SCREENSHOT_DIR is not set")
        app.width = data.width
        app.height = data.height
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")

        NavigationService.pushNamedAndRemoveUntilFirst("sessionStatisticsView", HistoryTestBackend.resultsArguments({
            id: 812, questionsNumber: 20, questionsNotAnswered: 3, correctAnswers: 12, wrongAnswers: 5, note: 60,
            mention: "Assez bien", module: "Cardiologie", state: "Terminee", mode: "Classique",
            start: "2024-03-01T23:30:00Z", end: "2024-03-01T23:50:00Z", duration: 3725, durationOnQuestion: 12.34 }))
        const results = waitForRoute("sessionStatisticsView")
        tryVerify(() => part(results, "resultsGauge").shownValue === 60, patience)
        shoot("results")
        NavigationService.pop()
        waitForRoute("home")

        const page = openHistory()
        shoot("history")
        openActions(page, "En cours")
        shoot("history_dialog")
        click(overlayChild("dialogItemRecommencer"))
        waitForOverlayChild("restartAllRow")
        shoot("history_restart_sheet")
        keyClick(Qt.Key_Escape)
        waitForGone("restartAllRow")
        openActions(page, "Abandonnée")
        click(overlayChild("dialogItemSupprimer"))
        waitForOverlayChild("sheetMessage")
        shoot("history_delete_sheet")
        keyClick(Qt.Key_Escape)
        waitForGone("sheetMessage")

        AppTestBackend.setFault("GET", "/sessions", { status: 200, body: "[]", times: 1 })
        NavigationService.pop()
        waitForRoute("home")
        openHistory()
        shoot("history_empty")
        AppTestBackend.setFault("GET", "/sessions", { status: 500, times: 1 })
        NavigationService.pop()
        waitForRoute("home")
        openHistory()
        shoot("history_error")
        NavigationService.pop()
    }
}
