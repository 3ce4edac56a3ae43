import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroListsTest

// On each of the three card screens, the keyboard goes on from where the pointer was: a click
// that opens a card gives it the keys without its ring (R shows its answers, Tab goes on to its
// menu), and Tab coming into a list that the wheel scrolled far down reaches a card in view; the
// list stays where the pointer left it.
CardHostsTestCase {
    id: testCase

    name: "KeysAfterThePointer"
    // Tall enough for a closed card, short enough that the first cards leave the view.
    appHeight: 700

    function cleanup() {
        AnswerWatchdog.disarm()
    }

    // Whether `item` is `ancestor` or lies in it.
    function within(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    // The row of `list` that holds `item`, or null.
    function rowOf(list, item) {
        for (let p = item; p; p = p.parent) {
            if (p.parent === list.contentItem)
                return p
        }
        return null
    }

    // Turns the wheel over the list until `done` holds.
    function wheelUntil(list, done) {
        tryVerify(() => {
            if (done())
                return true
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            return false
        }, patience, "the wheel scrolls the list")
    }

    // The first row whose top lies in view, with its index.
    function firstRowInView(list) {
        for (let index = 0; index < list.count; ++index) {
            const row = list.itemAtIndex(index)
            if (row && row.y >= list.contentY)
                return { row: row, index: index }
        }
        return null
    }

    function test_theKeysGoOnFromThePointer_data() {
        const rows = []
        for (const [tag, host] of [["list questions", "listQuestions"], ["notes", "myNotes"], ["search", "searchByKeyword"]]) {
            rows.push({ tag: tag + ", a click opens a card", host: host, way: "click" })
            rows.push({ tag: tag + ", Tab after the wheel", host: host, way: "wheel" })
        }
        return rows
    }

    function test_theKeysGoOnFromThePointer(data) {
        AnswerWatchdog.arm("test_theKeysGoOnFromThePointer " + data.tag, 60)
        const host = openHost(data.host)
        const list = host.list
        waitForAnswers()
        // Far from the top, wholly by the pointer.
        wheelUntil(list, () => {
            const shown = firstRowInView(list)
            return shown !== null && shown.index >= 4
        })
        tryVerify(() => !list.moving && !list.flicking, patience, "the list stands still")
        waitForAnswers()
        TestTime.drainEvents()
        const scrolled = list.contentY

        if (data.way === "click") {
            const shown = firstRowInView(list)
            const card = shown.row
            const frame = part(card, "cardFrame")
            // The card's text, away from its menu button.
            mouseClick(part(card, "cardText"))
            tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the click opens the card")
            if (host.page.hint.showGestureHint)
                host.page.hint.dismiss()
            tryVerify(() => focusedItem() === frame, patience, "the clicked card takes the keys (" + focusedItem() + ")")
            compare(shownRings().length, 0, "a click shows no ring")
            verify(Math.abs(list.contentY - scrolled) < 1, "the click leaves the list where it was")

            keyClick(Qt.Key_R)
            tryVerify(() => card.state.showAnswers, patience, "R shows the answers of the clicked card")
            keyClick(Qt.Key_R)
            tryVerify(() => !card.state.showAnswers, patience, "R hides them again")

            const menuButton = part(card, "cardMenuButton")
            keyClick(Qt.Key_Tab)
            tryVerify(() => focusedItem() === menuButton, patience, "Tab goes on to the card's menu (" + focusedItem() + ")")
            verifyFocusShown()
            TestTime.drainEvents()
            verify(Math.abs(list.contentY - scrolled) < 1, "Tab within the card in view leaves the list where it was")
            waitForAnswers()
            return
        }

        // Tab from where the screen opened with the keys comes into the list at a card in view.
        const firstInView = firstRowInView(list)
        tabTo(item => rowOf(list, item) !== null)
        const row = rowOf(list, focusedItem())
        const index = list.indexAt(row.x + 1, row.y + 1)
        verify(index >= firstInView.index,
               "Tab comes into the list at a card in view (row " + index + ", the first in view " + firstInView.index + ")")
        TestTime.drainEvents()
        verify(list.contentY >= scrolled - row.height,
               "the list stays where the wheel left it (" + list.contentY + ", was " + scrolled + ")")
        verifyFocusShown()
        waitForAnswers()
    }
}
