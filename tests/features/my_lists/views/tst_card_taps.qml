import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroListsTest

// One taker for each tap and long press, on the three screens of the question cards: a control
// of an open card (a thumbnail, the menu, a tool), or a tile of the notes sheet over the cards,
// does its own action, and no card changes, neither its own nor one under the sheet; back from
// a viewer, the cards are as they were left.
CardHostsTestCase {
    id: testCase

    name: "CardTaps"

    // Whether each card made now is open and shows its answers, by row.
    function cardStates(list) {
        const states = {}
        for (let i = 0; i < list.count; ++i) {
            const card = list.itemAtIndex(i)
            if (card)
                states[card.question.id] = (card.state.expanded ? "open" : "closed") + (card.state.showAnswers ? ", answers shown" : "")
        }
        return states
    }

    // The cards made both before and now are as they were.
    function verifyCardsUnchanged(list, before, what) {
        const now = cardStates(list)
        let compared = 0
        for (const id in before) {
            if (now[id] === undefined)
                continue
            compare(now[id], before[id], what + ": the card of question " + id)
            ++compared
        }
        verify(compared > 0, what + ": no card left to compare")
    }

    // The viewer's back button brings back the screen of the cards.
    function backFromViewer(viewerRoute, hostRoute) {
        const viewer = waitForRoute(viewerRoute)
        click(part(viewer, "backButton"))
        waitForRoute(hostRoute)
    }

    function openNotes(card) {
        const photos = "/notes/" + card.question.id + "/attachments"
        const asked = AppTestBackend.requestCountOf("GET", photos)
        click(part(card, "notesButton"))
        const notes = sheetNamed("notesSheet")
        // The sheet asks for the photos after it has opened, and its strip fills again with
        // them: the strip is looked at once they are in.
        tryVerify(() => AppTestBackend.requestCountOf("GET", photos) > asked && !card.tools.busy
                  && part(notes.contentItem, "photoStrip").visible, patience, "the photos")
        return notes
    }

    function closeSheet(sheet) {
        sheet.close()
        tryVerify(() => !sheet.visible, patience, sheet.objectName + " closed")
    }

    // What each control does: its own action, checked, and the way back.
    readonly property var actions: ({
        thumbnail: (card, hostRoute) => {
            click(part(card, "questionThumbnail0"))
            backFromViewer("questionImagesFullScreen", hostRoute)
        },
        thumbnailHeld: (card, hostRoute) => {
            holdOn(part(card, "questionThumbnail0"))
            waitForAnswers()
            compare(NavigationService.currentRouteName, hostRoute, "no viewer")
        },
        menu: card => {
            click(part(card, "cardMenuButton"))
            const menu = part(card, "cardMenu")
            tryVerify(() => menu.opened, patience, "the menu")
            menu.close()
            tryVerify(() => !menu.visible, patience)
        },
        favourites: card => {
            click(part(card, "favoritesButton"))
            closeSheet(sheetNamed("favoriteListsSheet"))
        },
        notes: card => closeSheet(openNotes(card)),
        report: card => {
            click(part(card, "reportButton"))
            closeSheet(sheetNamed("reportSheet"))
        },
        addTile: card => {
            const notes = openNotes(card)
            click(delegate(part(notes.contentItem, "photoStrip"), "addPhotoTile"))
            closeSheet(sheetNamed("photoSourceSheet"))
            verify(notes.opened, "the notes sheet stays")
            closeSheet(notes)
        },
        photoTile: (card, hostRoute) => {
            const notes = openNotes(card)
            const strip = part(notes.contentItem, "photoStrip")
            tryVerify(() => delegate(strip, "photoTile0", true) !== null, patience, "the photo")
            click(delegate(strip, "photoTile0"))
            backFromViewer("attachmentFullScreen", hostRoute)
            verify(notes.opened, "the notes sheet is there again")
            closeSheet(notes)
        },
        sheetHandle: card => {
            const notes = openNotes(card)
            click(part(notes.contentItem, "sheetHandle"))
            waitForAnswers()
            verify(notes.opened, "the notes sheet stays")
            closeSheet(notes)
        },
    })

    // A delegate of a list, found among the list's own items.
    function delegate(view, objectName, mayBeMissing) {
        const search = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === objectName && child.visible)
                    return child
                const inner = search(child)
                if (inner)
                    return inner
            }
            return null
        }
        const found = search(view.contentItem)
        if (!mayBeMissing)
            verify(found, "no delegate " + objectName)
        return found
    }

    function test_aControlOfAnOpenCardIsTheOnlyTakerOfItsTap_data() {
        const rows = []
        for (const host of ["listQuestions", "myNotes", "searchByKeyword"]) {
            for (const control of ["thumbnail", "thumbnailHeld", "menu", "favourites", "notes", "report", "addTile",
                                   "photoTile", "sheetHandle"])
                rows.push({ tag: host + ", " + control, host: host, control: control })
        }
        return rows
    }

    function test_aControlOfAnOpenCardIsTheOnlyTakerOfItsTap(data) {
        AppTestBackend.addNotePhoto(1004)
        const host = openHost(data.host)
        const hostRoute = NavigationService.currentRouteName
        const card = cardAt(host.list, 3)
        compare(card.question.id, 1004)
        // Opened with a tap, as a user does.
        click(part(card, "cardText"))
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        if (host.page.hint.showGestureHint)
            host.page.hint.dismiss()
        tryVerify(() => findChild(card, "questionThumbnail0") !== null && part(card, "questionThumbnail0").visible,
                  patience, "the thumbnail")
        waitForLayout(part(card, "questionThumbnail0"))
        waitForAnswers()
        const before = cardStates(host.list)
        compare(before[1004], "open")

        actions[data.control](card, hostRoute)

        waitForAnswers()
        compare(NavigationService.currentRouteName, hostRoute)
        verifyCardsUnchanged(host.list, before, data.control)
        // The card keeps it in its record: made again, it is as it was.
        host.list.positionViewAtEnd()
        tryVerify(() => host.list.itemAtIndex(3) === null, patience, "the card goes with its row")
        const again = cardAt(host.list, 3)
        verify(again.state.expanded, "made again, the card is open")
        verify(!again.state.showAnswers, "made again, the answers stay hidden")
    }

    // While the tap-and-hold hint shows, a tap on a card puts the hint away and goes no further;
    // a long press still reaches the card.
    function test_aTapOnTheHintPutsItAwayAndNothingElse() {
        ListsTestBackend.forgetHandGestureForTheRun()
        const host = openHost("myNotes")
        const card = cardAt(host.list, 0)
        click(part(card, "cardText"))
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        tryVerify(() => host.page.hint.showGestureHint, patience, "the hint")
        const before = cardStates(host.list)
        click(part(card, "cardText"))
        tryVerify(() => !host.page.hint.showGestureHint, patience, "the hint goes")
        waitForAnswers()
        verifyCardsUnchanged(host.list, before, "a tap on the hint")
    }
}
