import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroListsTest

// A tall window on the notes screen: a first page that leaves the view unfilled brings the next
// at once, without a scroll and without a loader row, until the view is full or a page comes
// back empty; a first page that fills it asks nothing more.
AppTestCase {
    name: "CardHostsTallWindow"
    firstRoute: "home"
    appHeight: 1400

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function pagesAsked() {
        return AppTestBackend.requestBodies("GET", "/questions/hasnote").length
    }

    function test_aFirstPageThatLeavesTheViewUnfilledBringsTheNextAtOnce_data() {
        return [
            // Three cards leave the view unfilled: the next page comes back empty and ends it.
            { tag: "unfilled", notes: 3, pages: 2, cards: 3 },
            // Ten cards fill it: nothing more is asked until the user scrolls.
            { tag: "filled", notes: 25, pages: 1, cards: 10 },
        ]
    }

    function test_aFirstPageThatLeavesTheViewUnfilledBringsTheNextAtOnce(data) {
        ListsTestBackend.addNotes(data.notes)
        const page = open("myNotes")
        const list = part(page, "questionsList")
        tryVerify(() => list.visible && list.count === data.cards && pagesAsked() === data.pages
                  && !page.viewState.isLoadingMore, patience, data.pages + " pages asked")
        waitForAnswers()
        compare(pagesAsked(), data.pages, "no page more")
        compare(list.count, data.cards)
        compare(page.controller.hasReachedEnd, data.pages === 2, "an empty page ends the paging")
        verify(!page.viewState.loaderRowShown, "no loader row without a scroll")
        verify(!findChild(list, "loaderRow").visible)
    }
}
