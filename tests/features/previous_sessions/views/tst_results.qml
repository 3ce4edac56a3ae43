import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroHistoryTest

HistoryTestCase {
    name: "Results"

    function statistics(changes) {
        const s = { id: 812, questionsNumber: 20, questionsNotAnswered: 3, correctAnswers: 12, wrongAnswers: 5,
                    note: 60, mention: "  Assez bien ", module: "Cardiologie", state: "Terminee", mode: "Classique",
                    start: "2024-03-01T23:30:00Z", end: "2024-03-01T23:50:00Z", duration: 3725,
                    durationOnQuestion: 12.96 }
        for (const key in changes)
            s[key] = changes[key]
        return s
    }

    function openResults(changes) {
        NavigationService.pushNamedAndRemoveUntilFirst("sessionStatisticsView",
                                                       HistoryTestBackend.resultsArguments(statistics(changes)))
        return waitForRoute("sessionStatisticsView")
    }

    function stats(page, name) {
        const row = part(page, name)
        return { count: part(row, "statsCount").text, total: part(row, "statsTotal").text,
                 fill: part(row, "statsBar").shownFraction }
    }

    function test_theResultsCountUpToTheSessionsFigures() {
        const page = openResults({})
        compare(part(page, "resultsTitle").text, "Résultats de la session")
        const gauge = part(page, "resultsGauge")
        tryVerify(() => gauge.shownValue === 60, patience, "the gauge fills")
        compare(gauge.centreLabel, "60%")
        compare(part(gauge, "gaugeBottomLabel").text, "Assez bien")
        verify(part(gauge, "gaugeDot").visible)
        compare(part(part(page, "questionsFigure"), "figureValue").text, "20")
        compare(part(part(page, "elapsedFigure"), "figureValue").text, "62:05")
        compare(part(part(page, "perQuestionFigure"), "figureValue").text, "13s")
        tryVerify(() => stats(page, "skippedStats").count === "3" && stats(page, "skippedStats").fill === 0.15,
                  patience, "the rows count up")
        compare(stats(page, "correctStats"), { count: "12", total: "/20", fill: 0.6 })
        compare(stats(page, "wrongStats"), { count: "5", total: "/20", fill: 0.25 })
        compare(part(page, "modeValue").text, "Classique")
    }

    function test_aSessionWithoutQuestionsShowsEmptyBars() {
        const page = openResults({ questionsNumber: 0, questionsNotAnswered: 0, correctAnswers: 0, wrongAnswers: 0,
                                   note: 0, mention: "", duration: 0, durationOnQuestion: 0 })
        const gauge = part(page, "resultsGauge")
        tryCompare(gauge, "centreLabel", "0%", patience)
        verify(!part(gauge, "gaugeDot").visible)
        compare(part(gauge, "gaugeBottomLabel").text, "")
        compare(part(part(page, "elapsedFigure"), "figureValue").text, "00:00")
        compare(part(part(page, "perQuestionFigure"), "figureValue").text, "0s")
        for (const name of ["correctStats", "wrongStats", "skippedStats"]) {
            const row = stats(page, name)
            compare(row.count, "0")
            compare(row.fill, 0)
        }
    }

    function test_homeLeavesTheResults() {
        const page = openResults({ note: 100 })
        tryVerify(() => part(page, "resultsGauge").centreLabel === "100%", patience)
        click(part(page, "homeButton"))
        waitForRoute("home")
        compare(NavigationService.depth, 1)
    }
}
