import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroListsTest

// A question leaves a paged list (the notes, a list's questions) or the search results while
// the list is scrolled, in each way it can leave, among cards of very different heights (the one
// that leaves is open, the others closed): the window keeps answering and the cards above it
// stay where they were on screen. Only where the list's end comes into view does the list move,
// down, to stand at its end. A pointer action never moves a list: a click on a card's tool, a
// viewer closed, a sheet closed after a click leave it where it was.
CardHostsTestCase {
    id: testCase

    name: "QuestionsLeaving"

    // Where a card's top stands in the list's view.
    function topInView(item, list) {
        return item.mapToItem(list, 0, 0).y
    }

    function cleanup() {
        AnswerWatchdog.disarm()
        AppTestBackend.releaseAnswers()
    }

    // Closes the sheets still open over the screen (a sheet may stay after its card left).
    function closeSheets() {
        const overlays = findChild(app.contentItem, "routeStack").overlays
        for (const id in overlays) {
            if (overlays[id].opened)
                overlays[id].close()
        }
        tryVerify(() => shownPopups().every(shown => shown.indexOf("toast") >= 0 || shown.indexOf("snackbar") >= 0),
                  patience, "the sheets are gone: " + shownPopups())
    }

    function sheetGone(sheet) {
        tryVerify(() => !sheet.visible, patience, "the sheet closes")
    }

    // The screen of `host` with its questions: notes (some with photos only), a list's questions,
    // or the search results under the filter the question leaves ("Cachées" or "Avec notes").
    function openScreen(data) {
        const ids = data.host === "searchByKeyword" ? ListsTestBackend.keywordQuestionIds("signes", data.count)
                                                    : ListsTestBackend.cardQuestionIds(data.count)
        if (data.host === "myNotes") {
            for (let i = 0; i < ids.length; ++i) {
                if (data.way === "photosDeleted" && i % 2 === 1) {
                    AppTestBackend.addNotePhoto(ids[i])
                    AppTestBackend.addNotePhoto(ids[i])
                } else {
                    ListsTestBackend.addNote(ids[i], "Note " + i)
                }
            }
            const page = open("myNotes")
            return { page: page, list: part(page, "questionsList"), pagePath: "/questions/hasnote" }
        }
        if (data.host === "listQuestions") {
            const id = ListsTestBackend.addList("Longue", data.count)
            const page = open("listQuestions", { list: { id: id, name: "Longue", questionTotal: data.count, questions: [] } })
            return { page: page, list: part(page, "questionsList"), pagePath: "/lists/" + id + "/questions" }
        }
        for (let i = 0; i < ids.length; ++i) {
            if (data.way === "shownAgain")
                ListsTestBackend.hide(ids[i])
            else
                ListsTestBackend.addNote(ids[i], "Note " + i)
        }
        const page = open("searchByKeyword")
        if (data.way === "shownAgain")
            page.viewState.toggleHiddenFilter()
        else
            page.viewState.toggleNotesFilter()
        page.viewState.submitted("signes")
        return { page: page, list: part(page, "resultsList"), results: ids.length }
    }

    // Turns the wheel over the list (down, or up with `up`) until `done` holds.
    function wheelUntil(list, done, up) {
        tryVerify(() => {
            if (done())
                return true
            mouseWheel(list, list.width / 2, list.height / 2, 0, up ? 120 : -120)
            return false
        }, patience, up ? "the list's top" : "the list's end")
    }

    // Turns the wheel over the list until it stands at its end and `done` holds.
    function scrollToEnd(list, done) {
        wheelUntil(list, () => list.atYEnd && done())
    }

    // Scrolls the list to `position` and opens the card that will leave: its row, with a closed
    // card above it in view.
    function placeCard(screen, data) {
        const list = screen.list
        if (data.position === "endWithLoader") {
            // The next page does not come: the loader row stays under the last card.
            tryVerify(() => list.count === 10 && !screen.page.controller.busy, patience, "the first page")
            AppTestBackend.holdAnswers("GET", screen.pagePath)
            scrollToEnd(list, () => list.loaderRowShown && screen.page.viewState.isLoadingMore)
        } else if (data.position === "endAllLoaded" || (data.position === "middle" && data.host !== "searchByKeyword")) {
            // Every page in, so that the middle has cards under it.
            scrollToEnd(list, () => list.count === data.count && !screen.page.viewState.isLoadingMore)
            waitForAnswers()
        } else if (data.position === "end") {
            // The search's results come whole.
            tryVerify(() => list.count === screen.results, patience, "the results")
        } else {
            tryVerify(() => list.count >= 8, patience, "the cards")
        }
        const choices = data.host === "myNotes" && data.way === "photosDeleted"
                      ? [...Array(list.count).keys()].filter(i => i % 2 === 1) : [...Array(list.count).keys()]
        let row = data.position === "top" ? choices.find(i => i >= 1)
                : data.position === "middle" ? choices.find(i => i >= 4)
                : choices.pop()
        list.positionViewAtIndex(row, ListView.Beginning)
        let card = list.itemAtIndex(row)
        findChild(card, "cardFrame").toggle()
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        if (screen.page.hint.showGestureHint)
            screen.page.hint.dismiss()
        waitForLayout(card)
        // The card's top a little below the view's, the card above partly in view; at the end,
        // the list at its end.
        list.positionViewAtIndex(row, ListView.Beginning)
        list.contentY -= 40
        if (data.position.startsWith("end"))
            scrollToEnd(list, () => true)
        // The wheel's last flick may still be carrying the list, and the list makes the rows
        // that come into view as it lays itself out, which a loaded machine does late: the card
        // above comes once the list stands still and is laid out.
        tryVerify(() => !list.moving && !list.flicking, patience, "the list stands still")
        waitForLayout(list)
        waitForLayout(card)
        TestTime.drainEvents()
        tryVerify(() => list.itemAtIndex(row - 1) !== null, patience, "the card above is made (the list at "
                  + list.contentY + " of " + list.contentHeight + ")")
        return row
    }

    // The tool of the card that starts the way out.
    function toolOf(way) {
        return way === "removedFromList" ? "favoritesButton" : way === "shownAgain" ? "cardMenuButton" : "notesButton"
    }

    // The card's question leaves the screen the way `way` says, from a click on its tool.
    function leave(screen, card, way) {
        if (way === "textDeleted" || way === "photosDeleted") {
            click(part(card, "notesButton"))
            const notes = sheetNamed("notesSheet")
            tryVerify(() => !part(notes.contentItem, "notesSpinner").visible, patience, "the note loads")
            if (way === "textDeleted") {
                click(part(notes, "noteMenuButton"))
                tryVerify(() => part(notes, "noteMenu").opened, patience)
                click(part(notes, "deleteTextItem"))
                click(part(sheetNamed("deleteNoteSheet").contentItem, "confirmButton"))
                return
            }
            let tile = null
            tryVerify(() => (tile = findChild(notes.contentItem, "photoTile0")) !== null && tile.visible, patience)
            click(tile)
            const viewer = waitForRoute("attachmentFullScreen")
            for (let photos = card.state.attachmentCount || 2; photos > 0; --photos) {
                tryVerify(() => part(viewer, "deleteButton").enabled, patience, "a photo to delete")
                click(part(viewer, "deleteButton"))
                const confirm = sheetNamed("deleteAttachmentSheet")
                click(part(confirm.contentItem, "confirmButton"))
                sheetGone(confirm)
            }
            tryVerify(() => part(viewer, "emptyText").visible, patience, "every photo deleted")
            click(part(viewer, "backButton"))
            return
        }
        if (way === "removedFromList") {
            // The sheet shows the lists it had until its own load, which starts once it stands
            // open: the row is the one that load brings.
            const listLoads = AppTestBackend.requestCountOf("GET", "/lists")
            click(part(card, "favoritesButton"))
            const lists = sheetNamed("favoriteListsSheet")
            tryVerify(() => AppTestBackend.requestCountOf("GET", "/lists") > listLoads && !card.tools.busy,
                      patience, "the sheet's lists load")
            let row = null
            tryVerify(() => (row = controlsNamed(lists.contentItem, "Longue, contient la question")).length === 1,
                      patience, "the list's row")
            click(row[0])
            // Out of the list, the question leaves the screen as the sheet closes.
            tryVerify(() => controlsNamed(lists.contentItem, "Longue").length === 1, patience, "the list's row unticked")
            keyClick(Qt.Key_Escape)
            sheetGone(lists)
            return
        }
        // Shown again in a search of hidden questions.
        click(part(card, "cardMenuButton"))
        tryVerify(() => part(card, "cardMenu").opened, patience)
        click(part(card, "hideQuestionItem"))
        click(part(sheetNamed("hideShowSheet").contentItem, "confirmButton"))
    }

    function test_aQuestionLeavesAScrolledList_data() {
        // Each screen with each way a question leaves it, at each place in the list. The paged
        // screens hold 10 questions a page; the search's results come whole.
        const ways = [
            { host: "myNotes", way: "textDeleted", what: "notes, text deleted" },
            { host: "myNotes", way: "photosDeleted", what: "notes, photos deleted in the viewer" },
            { host: "listQuestions", way: "removedFromList", what: "list, removed from the list" },
            { host: "searchByKeyword", way: "shownAgain", what: "search, shown again under \"Cachées\"" },
            { host: "searchByKeyword", way: "textDeleted", what: "search, note deleted under \"Avec notes\"" },
        ]
        const paged = [
            { position: "top", where: "top", count: 15 },
            { position: "middle", where: "middle", count: 15 },
            { position: "endWithLoader", where: "end with the loader row", count: 25 },
            // Even, so that the last card is one with photos.
            { position: "endAllLoaded", where: "end with every page", count: 16 },
        ]
        const whole = [
            { position: "top", where: "top", count: 20 },
            { position: "middle", where: "middle", count: 20 },
            { position: "end", where: "end", count: 20 },
        ]
        const rows = []
        for (const way of ways) {
            for (const place of (way.host === "searchByKeyword" ? whole : paged))
                rows.push({ tag: way.what + ", " + place.where, host: way.host, way: way.way,
                            position: place.position, count: place.count })
        }
        return rows
    }

    function test_aQuestionLeavesAScrolledList(data) {
        AnswerWatchdog.arm(data.tag, 30)
        const screen = openScreen(data)
        const list = screen.list
        const row = placeCard(screen, data)
        const card = list.itemAtIndex(row)
        const question = card.question.id
        // The tool in view first, as the user scrolls to it (a tall card's tools lie lower).
        reveal(part(card, toolOf(data.way)))
        waitForLayout(list)
        TestTime.drainEvents()
        verify(list.itemAtIndex(row - 1), "the card above is still made")
        const above = list.itemAtIndex(row - 1)
        const aboveId = above.question.id
        const aboveTop = topInView(above, list)
        const countBefore = list.count

        leave(screen, card, data.way)
        tryVerify(() => list.count === countBefore - 1, patience, "the question leaves")
        closeSheets()
        waitForLayout(list)
        TestTime.drainEvents()

        for (let i = 0; i < list.count; ++i) {
            const shown = list.itemAtIndex(i)
            verify(!shown || shown.question.id !== question, "the question is gone")
        }
        const aboveNow = list.itemAtIndex(row - 1)
        verify(aboveNow && aboveNow.question.id === aboveId, "the card above is still in view")
        const moved = topInView(aboveNow, list) - aboveTop
        if (list.atYEnd && moved > 0.5) {
            // The list's end came into view: the list stands at its end, the cards above lower.
            verify(list.contentY + list.height <= list.originY + list.contentHeight + list.bottomMargin + 1,
                   "the list stands no further than its end")
        } else {
            verify(Math.abs(moved) <= 1, "the card above moved " + moved + " px")
        }
        // And stays there.
        if (data.position !== "endWithLoader")
            waitForAnswers()
        TestTime.drainEvents()
        compare(Math.round(topInView(list.itemAtIndex(row - 1), list)), Math.round(aboveTop + moved), "the list stays")
        AppTestBackend.releaseAnswers()
    }

    function test_aClickOnTheToolOfACardScrolledPartlyAboveTheViewLeavesTheListWhereItWas_data() {
        return [
            { tag: "Notes", tool: "notesButton", sheet: "notesSheet" },
            { tag: "Signaler", tool: "reportButton", sheet: "reportSheet" },
            { tag: "Favoris", tool: "favoritesButton", sheet: "favoriteListsSheet" },
        ]
    }

    function test_aClickOnTheToolOfACardScrolledPartlyAboveTheViewLeavesTheListWhereItWas(data) {
        AnswerWatchdog.arm("test_aClickOnTheToolOfACardScrolledPartlyAboveTheViewLeavesTheListWhereItWas", 30)
        ListsTestBackend.addNotes(12)
        const page = open("myNotes")
        const list = part(page, "questionsList")
        tryVerify(() => list.count >= 10, patience)
        let card = cardAt(list, 3)
        findChild(card, "cardFrame").toggle()
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        if (page.hint.showGestureHint)
            page.hint.dismiss()
        waitForLayout(card)
        // The card's top 120 px above the view, its tools in view, once the list has laid
        // itself out there (a slow machine polishes late).
        list.contentY = card.y + 120
        waitForLayout(list)
        TestTime.drainEvents()
        card = list.itemAtIndex(3)
        const tool = part(card, data.tool)
        waitForLayout(tool)
        verify(topInView(tool, list) > 0 && topInView(tool, list) + tool.height < list.height, "the tool is in view")
        const before = list.contentY
        mouseClick(tool)
        const sheet = sheetNamed(data.sheet)
        compare(list.contentY, before, "the click leaves the list where it was")
        keyClick(Qt.Key_Escape)
        sheetGone(sheet)
        waitForAnswers()
        compare(list.contentY, before, "the sheet closed after a click leaves the list where it was")
    }

    // Whether the item that takes the keys is `item` or a part of it.
    function focusWithin(item) {
        for (let p = focusedItem(); p; p = p.parent) {
            if (p === item)
                return true
        }
        return false
    }

    // After a click in a card, the arrows go on from that card, not from the row the keyboard
    // reached before: Down reaches the next card, without a jump to the top of the list.
    function test_afterAClickTheArrowsGoOnFromTheClickedCard() {
        AnswerWatchdog.arm("test_afterAClickTheArrowsGoOnFromTheClickedCard", 30)
        ListsTestBackend.addNotes(12)
        const page = open("myNotes")
        const list = part(page, "questionsList")
        tryVerify(() => list.count >= 10, patience)
        const first = findChild(cardAt(list, 0), "cardFrame")
        tabTo(first)
        compare(list.currentIndex, 0)

        const card = cardAt(list, 5)
        findChild(card, "cardFrame").toggle()
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        if (page.hint.showGestureHint)
            page.hint.dismiss()
        const tool = part(card, "notesButton")
        click(tool)
        const sheet = sheetNamed("notesSheet")
        keyClick(Qt.Key_Escape)
        sheetGone(sheet)
        waitForAnswers()
        tryVerify(() => focusWithin(tool), patience, "the keys are back on the tool")

        keyClick(Qt.Key_Down)
        tryVerify(() => list.currentIndex === 6, patience, "Down goes on from the clicked card")
        const next = list.itemAtIndex(6)
        tryVerify(() => focusWithin(next), patience, "the next card takes the keys")
        verify(inView(next, list) || topInView(next, list) >= 0, "the next card is in view")
    }

    // Back from the question viewer, the list stays where it was, not at a card touched earlier.
    function test_backFromTheViewerTheListStaysWhereItWas() {
        AnswerWatchdog.arm("test_backFromTheViewerTheListStaysWhereItWas", 30)
        const ids = ListsTestBackend.cardQuestionIds(20)
        for (let i = 0; i < ids.length; ++i) {
            ListsTestBackend.addNote(ids[i], "Note " + i)
            AppTestBackend.addNotePhoto(ids[i])
        }
        const page = open("myNotes")
        const list = part(page, "questionsList")
        tryVerify(() => list.count >= 10, patience)
        // A card touched near the top: its "Notes" sheet opened and closed.
        let card = cardAt(list, 1)
        findChild(card, "cardFrame").toggle()
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        if (page.hint.showGestureHint)
            page.hint.dismiss()
        click(part(card, "notesButton"))
        let sheet = sheetNamed("notesSheet")
        keyClick(Qt.Key_Escape)
        sheetGone(sheet)
        waitForAnswers()

        // Far below, another card's photo in the viewer, then back.
        card = cardAt(list, 8)
        findChild(card, "cardFrame").toggle()
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        waitForLayout(card)
        list.contentY = card.y - 30
        const before = list.contentY
        click(part(card, "notesButton"))
        sheet = sheetNamed("notesSheet")
        let tile = null
        tryVerify(() => (tile = findChild(sheet.contentItem, "photoTile0")) !== null && tile.visible, patience)
        click(tile)
        const viewer = waitForRoute("attachmentFullScreen")
        click(part(viewer, "backButton"))
        waitForRoute("myNotes")
        sheet = sheetNamed("notesSheet")
        keyClick(Qt.Key_Escape)
        sheetGone(sheet)
        waitForAnswers()
        tryVerify(() => shownPopups().length === 0, patience, "the viewer's layer is gone")
        verify(Math.abs(list.contentY - before) < 1, "back from the viewer, the list is where it was: "
               + list.contentY + " against " + before)
    }

    // The loader row turns only while it is in the list's view.
    function test_theLoaderRowTurnsOnlyInView() {
        AnswerWatchdog.arm("test_theLoaderRowTurnsOnlyInView", 30)
        ListsTestBackend.addNotes(25)
        const page = open("myNotes")
        const list = part(page, "questionsList")
        tryVerify(() => list.count === 10 && !page.controller.busy, patience, "the first page")
        AppTestBackend.holdAnswers("GET", "/questions/hasnote")
        list.contentY = list.originY + 200
        list.positionViewAtEnd()
        tryVerify(() => list.loaderRowShown && page.viewState.isLoadingMore, patience, "the loader row")
        const indicator = part(list, "loaderRow")
        tryVerify(() => indicator.running, patience, "it turns at the end of the list")
        wheelUntil(list, () => list.atYBeginning, true)
        verify(indicator.visible, "the row is still there, out of view")
        tryVerify(() => !indicator.running, patience, "out of view, it stops")
        list.positionViewAtEnd()
        tryVerify(() => indicator.running, patience, "back in view, it turns again")
        AppTestBackend.releaseAnswers()
    }
}
