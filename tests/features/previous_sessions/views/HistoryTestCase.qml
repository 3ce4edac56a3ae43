import QtQuick
import QtQuick.Controls
import Kavro.Core
import KavroAppTest
import KavroHistoryTest

// A test case over the real root view, signed in as the demo account on the hub, with the
// history's helpers. The demo account's history holds three sample sessions: a finished one
// with wrong answers, an abandoned one and one left running on another computer.
AppTestCase {
    id: testCase

    firstRoute: "home"

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    // Opens the history and waits for its first load to end.
    function openHistory() {
        const loads = sessionLoads()
        const page = open("previousSessions")
        waitForLoad(page, loads)
        return page
    }

    function sessionLoads() {
        return HistoryTestBackend.requestTargets("GET", "/sessions").length
    }

    // Waits for the load after the `loads` first ones to end.
    function waitForLoad(page, loads) {
        tryVerify(() => sessionLoads() > loads && !page.busy, patience, "the sessions load")
    }

    // The cards on the list, in their order.
    function cards(page) {
        const list = part(page, "sessionsList")
        const found = []
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            found.push(list.itemAtIndex(i))
        }
        return found
    }

    function cardInState(page, label) {
        const card = cards(page).find(c => c.stateLabel === label)
        verify(card, "no card " + label)
        part(page, "sessionsList").positionViewAtIndex(cards(page).indexOf(card), ListView.Contain)
        return card
    }

    // The open overlay popup (dialog or sheet) whose objectName or type shows, by a child.
    function overlayChild(objectName) {
        return findChild(app.Overlay.overlay, objectName)
    }

    function waitForOverlayChild(objectName) {
        tryVerify(() => { const c = overlayChild(objectName); return c && c.visible }, patience, objectName)
        return overlayChild(objectName)
    }

    function waitForGone(objectName) {
        tryVerify(() => { const c = overlayChild(objectName); return !c || !c.visible }, patience, objectName + " closes")
    }

    function openActions(page, label) {
        click(cardInState(page, label))
        return waitForOverlayChild("actionDialogTitle")
    }

    function dialogEntries() {
        const entries = []
        for (const label of ["Reprendre", "Recommencer", "Supprimer"]) {
            const item = overlayChild("dialogItem" + label)
            if (item && item.visible)
                entries.push(label)
        }
        return entries
    }


    function restartTargets() {
        return HistoryTestBackend.requestTargets("POST", "/restart")
    }

    // Pulls a scroll area down far enough to reload, as a finger or the mouse would.
    function pullDown(area) {
        const x = area.width / 2
        const y = area.height / 4
        mousePress(area, x, y)
        for (let step = 1; step <= 12; ++step)
            mouseMove(area, x, y + step * 30)
        mouseRelease(area, x, y + 360)
    }
}
