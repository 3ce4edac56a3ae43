import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroListsTest

// A test case over the question cards on their three screens (a list's questions, the notes,
// the search results), signed in as the demo user, in a window short enough that a card
// scrolled away is destroyed.
AppTestCase {
    id: testCase

    firstRoute: "home"
    appHeight: 560

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    // Opens the screen of that host with at least 12 questions, 1004 (which has pictures) the
    // fourth; the screen and its list of cards.
    function openHost(host) {
        let page = null
        let list = null
        if (host === "listQuestions") {
            const id = ListsTestBackend.addList("Longue", 12)
            page = open("listQuestions", { list: { id: id, name: "Longue", questionTotal: 12, questions: [] } })
            list = part(page, "questionsList")
        } else if (host === "myNotes") {
            ListsTestBackend.addNotes(12)
            page = open("myNotes")
            list = part(page, "questionsList")
        } else {
            page = open("searchByKeyword")
            page.viewState.submitted("signes")
            list = part(page, "resultsList")
        }
        if (!waitFor(() => list.visible && list.count >= 10)) {
            const error = page.viewState.loadingErrorMessage || page.viewState.errorMessage || "none"
            fail("the cards of " + host + ": " + list.count + " shown" + (list.visible ? "" : ", hidden")
                 + ", error: " + error + ", " + appStatus())
        }
        return { page: page, list: list }
    }

    function cardAt(list, index) {
        list.positionViewAtIndex(index, ListView.Beginning)
        const card = list.itemAtIndex(index)
        verify(card, "the card of row " + index)
        return card
    }
}
