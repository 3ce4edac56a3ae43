import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroListsTest

// On each of the three card screens, R shows the answers of the open card that takes the keys
// and hides them again, as a long press does.
CardHostsTestCase {
    name: "CardRevealKey"

    function test_theRevealKeyOnEachScreen_data() {
        return [
            { tag: "list questions", host: "listQuestions" },
            { tag: "notes", host: "myNotes" },
            { tag: "search", host: "searchByKeyword" },
        ]
    }

    function test_theRevealKeyOnEachScreen(data) {
        const host = openHost(data.host)
        const card = cardAt(host.list, 0)
        const frame = part(card, "cardFrame")
        waitForLayout(frame)
        keysOn(frame)
        keyClick(Qt.Key_Space)
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience)
        // The tap-and-hold hint shows over the screen at the first opening; the keys stay on the card.
        tryVerify(() => focusedItem() === frame, patience, "the open card keeps the keys")
        verify(!card.state.showAnswers)
        keyClick(Qt.Key_R)
        tryVerify(() => card.state.showAnswers, patience, "R shows the answers")
        verify(card.state.markedLetters.length > 0)
        keyClick(Qt.Key_R)
        tryVerify(() => !card.state.showAnswers, patience, "R hides them again")
        verify(card.state.expanded)
        waitForAnswers()
    }
}
