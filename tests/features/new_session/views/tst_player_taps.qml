import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// The session card in a window short enough that its body scrolls: one taker for each tap and
// long press (a control of the card, a tile of its notes sheet, a row of the drawer, each does
// its own action and nothing under it changes), the fade over the bottom of its body, which
// lets taps through, and the names of its tools' outline pictures.
PlayerTestCase {
    name: "PlayerTaps"

    appWidth: 320
    appHeight: 420

    // A classic session of four questions on the page of the fourth, which has a picture.
    function playPicturedPage() {
        const page = play(NewSessionTestBackend.createSession(4, "Classique"))
        page.viewState.jumpToPage(3)
        tryVerify(() => page.viewState.currentPage === 3, patience)
        settle(page)
        const c = card(page)
        verify(c.cardState.hasPictures, "question " + c.cardState.questionId + " has a picture")
        tryVerify(() => findChild(c, "questionThumbnail0") !== null && part(c, "questionThumbnail0").visible,
                  patience, "the thumbnail")
        waitForLayout(part(c, "questionThumbnail0"))
        waitForAnswers()
        return page
    }

    // The ticked letters of the card shown.
    function ticks(c) {
        let letters = ""
        for (const letter of ["A", "B", "C", "D", "E"]) {
            const row = findChild(c, "answer" + letter)
            if (row && row.ticked)
                letters += letter
        }
        return letters
    }

    function backFromViewer(route) {
        const viewer = waitForRoute(route)
        click(part(viewer, "backButton"))
        waitForRoute("newSessionStarted")
    }

    function openNotes(c) {
        click(part(c, "notesButton"))
        const notes = sheet("notesSheet")
        tryVerify(() => part(notes, "photoStrip").visible && findChild(notes.contentItem, "photoTile0") !== null,
                  patience, "the photo")
        return notes
    }

    function closeSheet(s) {
        s.close()
        sheetGone(s.objectName)
    }

    // What each control does: its own action, checked, and the way back. The ticked letters
    // it should leave on the card are returned.
    readonly property var actions: ({
        thumbnail: (page, c) => {
            click(part(c, "questionThumbnail0"))
            backFromViewer("questionImagesFullScreen")
            return ""
        },
        thumbnailHeld: (page, c) => {
            holdOn(part(c, "questionThumbnail0"))
            waitForAnswers()
            compare(NavigationService.currentRouteName, "newSessionStarted", "no viewer")
            return ""
        },
        answerRow: (page, c) => {
            click(part(c, "answerB"))
            tryVerify(() => ticks(c) === "B", patience, "B ticked")
            return "B"
        },
        favourites: (page, c) => {
            click(part(c, "favoritesButton"))
            closeSheet(sheet("favoriteListsSheet"))
            return ""
        },
        notes: (page, c) => {
            closeSheet(openNotes(c))
            return ""
        },
        report: (page, c) => {
            click(part(c, "reportButton"))
            closeSheet(sheet("reportSheet"))
            return ""
        },
        addTile: (page, c) => {
            const notes = openNotes(c)
            let tile = null
            const strip = part(notes.contentItem, "photoStrip")
            for (let i = 0; i < strip.contentItem.children.length && !tile; ++i) {
                const found = findChild(strip.contentItem.children[i], "addPhotoTile")
                if (found && found.visible)
                    tile = found
            }
            verify(tile, "the add tile")
            click(tile)
            closeSheet(sheet("photoSourceSheet"))
            verify(notes.opened, "the notes sheet stays")
            closeSheet(notes)
            return ""
        },
        photoTile: (page, c) => {
            const notes = openNotes(c)
            click(findChild(notes.contentItem, "photoTile0"))
            backFromViewer("newSessionAttachmentFullScreen")
            verify(notes.opened, "the notes sheet is there again")
            closeSheet(notes)
            return ""
        },
        sheetHandle: (page, c) => {
            const notes = openNotes(c)
            click(part(notes, "sheetHandle"))
            waitForAnswers()
            verify(notes.opened, "the notes sheet stays")
            closeSheet(notes)
            return ""
        },
        drawerRow: (page, c) => {
            click(part(page, "questionsButton"))
            tryVerify(() => page.drawer.opened, patience)
            const list = part(page, "itemScrollController")
            let row = null
            tryVerify(() => (row = list.itemAtIndex(1)) !== null, patience)
            click(row)
            tryVerify(() => !page.drawer.visible && page.viewState.currentPage === 1, patience, "page 2")
            settle(page)
            page.viewState.jumpToPage(3)
            tryVerify(() => page.viewState.currentPage === 3, patience)
            settle(page)
            return ""
        },
    })

    function test_aControlOfTheCardIsTheOnlyTakerOfItsTap_data() {
        const rows = []
        for (const control of ["thumbnail", "thumbnailHeld", "answerRow", "favourites", "notes", "report", "addTile",
                               "photoTile", "sheetHandle", "drawerRow"])
            rows.push({ tag: control, control: control })
        return rows
    }

    function test_aControlOfTheCardIsTheOnlyTakerOfItsTap(data) {
        const page = playPicturedPage()
        NewSessionTestBackend.addPhoto(card(page).cardState.questionId)
        compare(ticks(card(page)), "")

        const expected = actions[data.control](page, card(page))

        waitForAnswers()
        compare(NavigationService.routeNames(), ["home", "newSessionStarted"])
        compare(page.viewState.currentPage, 3, "the page stays")
        compare(ticks(card(page)), expected, "the ticked letters")
        compare(page.viewState.mainAction, "Valider", "the question is not validated")
    }

    // A tap on the fade lands on the row beneath it.
    function test_theFadeOverTheBottomOfTheBodyLetsTapsThrough() {
        const page = play(NewSessionTestBackend.createSession(1, "Classique", true))
        page.viewState.jumpToPage(1)
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        const c = card(page)
        const body = part(c, "cardBody")
        const fade = part(c, "bodyFade")
        tryVerify(() => body.overflows && fade.visible, patience, "the body scrolls under its fade (content "
                  + body.contentHeight + " in " + body.height + ")")
        // A row that lies partly under the fade: a click there, on the fade.
        const fadeTop = fade.mapToItem(c, 0, 0).y
        const fadeBottom = fadeTop + fade.height
        let letter = ""
        let at = -1
        for (const l of ["A", "B", "C", "D", "E"]) {
            const row = findChild(c, "answer" + l)
            if (!row || !row.visible || letter !== "")
                continue
            waitForLayout(row)
            const top = Math.max(row.mapToItem(c, 0, 0).y, fadeTop)
            const bottom = Math.min(row.mapToItem(c, 0, row.height).y, fadeBottom)
            if (bottom - top > 2) {
                letter = l
                at = (top + bottom) / 2
            }
        }
        verify(letter !== "", "a row under the fade (" + fadeTop + " to " + fadeBottom + ")")
        mouseClick(c, fade.mapToItem(c, fade.width / 2, 0).x, at)
        tryVerify(() => ticks(c) === letter, patience, "row " + letter + " ticked through the fade")
    }

    function test_theToolsNameTheirOutlinePictures_data() {
        return [
            { tag: "Favoris", button: "favoritesButton", name: "Heart icon" },
            { tag: "Notes", button: "notesButton", name: "Note icon" },
            { tag: "Signaler", button: "reportButton", name: "Report icon" },
        ]
    }

    function test_theToolsNameTheirOutlinePictures(data) {
        const page = play(NewSessionTestBackend.createSession(3, "Classique"))
        // The third question is in no list, has no note and is not reported.
        page.viewState.jumpToPage(2)
        tryVerify(() => page.viewState.currentPage === 2, patience)
        settle(page)
        const button = part(card(page), data.button)
        verify(!button.active, data.tag + " holds nothing")
        const picture = control(button, data.name, Accessible.Graphic)
        compare(picture.objectName, "outlinePicture")
        compare(controlsNamed(button, data.tag, Accessible.Button).length, 1, "the button keeps its label")
    }

    // The fade over the bottom of the card's body, at phone, tablet and desktop sizes, when
    // KAVRO_SCREENSHOT_DIR names a folder.
    function test_fadeScreenshots_data() {
        return [
            { tag: "375x420", width: 375, height: 420 },
            { tag: "768x420", width: 768, height: 420 },
            { tag: "1280x420", width: 1280, height: 420 },
        ]
    }

    function test_fadeScreenshots(data) {
        const folder = AppTestBackend.screenshotDir()
        if (folder === "")
            skip("KAVRO_SCREENSHOT_DIR is not set")
        app.width = data.width
        app.height = data.height
        const page = play(NewSessionTestBackend.createSession(1, "Classique", true))
        page.viewState.jumpToPage(1)
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        waitForLayout(part(card(page), "cardBody"))
        tryVerify(() => part(card(page), "bodyFade").visible, patience, "the body scrolls under its fade")
        grabImage(app.contentItem).save(folder + "/player_fade_" + data.tag + ".png")
        app.width = appWidth
        app.height = appHeight
    }
}
