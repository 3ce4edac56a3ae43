import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// The session player on the real root view against the local back-end, played with the
// mouse and the keyboard; pictures of it at phone, tablet and desktop sizes when
// KAVRO_SCREENSHOT_DIR names a folder.
PlayerTestCase {
    name: "Player"

    readonly property string folder: AppTestBackend.screenshotDir()
    property string sizeName: "375x812"

    function shoot(picture) {
        if (folder === "")
            return
        wait(500)
        grabImage(app.contentItem).save(folder + "/player_" + picture + "_" + sizeName + ".png")
    }

    function key(page) {
        return card(page).cardState.correctAnswers
    }

    function test_aClassicSessionWithTheMouseThenTheResults() {
        const id = NewSessionTestBackend.createSession(3, "Classique")
        const page = play(id)
        compare(part(page, "pageNumber").Accessible.name, "Page 1/3")
        compare(control(page, "Valider").enabled, true)
        click(control(page, "Valider"))
        waitForToast("Aucune réponse sélectionnée")
        shoot("classic_first")

        clickAnswer(page, key(page))
        click(control(page, "Valider"))
        tryVerify(() => !control(page, "Valider").enabled, patience)
        verify(part(part(card(page), "answer" + key(page)[0]), "mark").visible)
        shoot("classic_validated")
        click(control(page, "Suivant", Accessible.Button))
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        // A wrong answer on the second page.
        clickAnswer(page, key(page).indexOf("A") >= 0 ? "B" : "A")
        click(control(page, "Valider"))
        click(control(page, "Suivant", Accessible.Button))
        tryVerify(() => page.viewState.currentPage === 2, patience)
        settle(page)
        clickAnswer(page, key(page))
        click(control(page, "Valider"))
        tryVerify(() => page.viewState.mainAction === "Terminer", patience)
        click(control(page, "Terminer"))
        tryVerify(() => NavigationService.currentRouteName === "sessionStatisticsView", patience)
        compare(NavigationService.routeNames(), ["home", "sessionStatisticsView"])
        compare(NewSessionTestBackend.recordedAnswers(id).correct, 2)
        compare(NewSessionTestBackend.recordedAnswers(id).wrong, 1)
        const statistics = NavigationService.currentRouteArguments().statistics
        compare(statistics.correctAnswers, 2)
        compare(statistics.wrongAnswers, 1)
    }

    // The page's white panel and the bottom bar stand on soft shadows: left of the panel the
    // page falls off as the panel's shape blurred over 9, and above the bar it darkens softly
    // towards the bar.
    function test_thePanelAndTheBottomBarCastSoftShadows() {
        const id = NewSessionTestBackend.createSession(3, "Classique")
        const page = play(id)
        settle(page)
        const panel = findChild(page, "pagePanel")
        const bar = part(page, "bottomBarFocusNode")
        waitForRendering(page)
        const image = grabImage(app.contentItem)
        const at = panel.mapToItem(app.contentItem, 0, 0)
        const differences = ShadowProfile.differences(image, { x: at.x, y: at.y, width: panel.width, height: panel.height,
                                                               radius: panel.radius },
                                                      Theme.scaffoldBackground,
                                                      { colour: Theme.cardStack, strength: 1, offsetX: 0, offsetY: 3, blur: 9,
                                                        sides: ["left"] })
        verify(differences.length === 0, "left of the panel: " + differences.join("; "))
        // Above the bar, between the panel's lower edge and the bar: darker nearer the bar,
        // step by step.
        const top = bar.mapToItem(app.contentItem, 0, 0)
        const x = Math.round(top.x + 4)
        const shares = []
        for (let d = 1; d <= 6; ++d)
            shares.push(ShadowProfile.share(image.pixel(x, Math.round(top.y) - d), Theme.scaffoldBackground, Theme.cardStack, 1))
        verify(shares[0] > 0.3, "just above the bar: " + shares)
        for (let d = 1; d < shares.length; ++d)
            verify(shares[d] < shares[d - 1] && shares[d - 1] - shares[d] < 0.3, "above the bar: " + shares)
    }

    function test_aRevisionSessionWithTheKeyboardOnly() {
        const id = NewSessionTestBackend.createSession(2, "Revision", true)
        const page = play(id)
        compare(page.viewState.mainAction, "Suivant")
        verify(!part(page, "typeBadge").visible)
        while (page.viewState.mainAction !== "Terminer") {
            const before = page.viewState.currentPage
            const revealing = page.viewState.mainAction === "Afficher"
            keyClick(Qt.Key_Return)
            if (revealing)
                tryVerify(() => page.viewState.mainAction !== "Afficher", patience)
            else
                tryVerify(() => page.viewState.currentPage === before + 1, patience)
            settle(page)
        }
        shoot("revision_last")
        keyClick(Qt.Key_Return)
        tryVerify(() => NavigationService.currentRouteName === "home", patience)
    }

    function test_theKeysMoveAndEscapeQuitsThenTheSessionResumesAtItsPage() {
        const id = NewSessionTestBackend.createSession(10, "Classique")
        let page = play(id)
        for (let i = 0; i < 7; ++i) {
            keyClick(Qt.Key_Right)
            tryVerify(() => page.viewState.currentPage === i + 1, patience)
        }
        // From a page standing still: Left moves, Right waits for it and comes back. (Pressed
        // while the change to page 8 is still under way, Left would take the waiting place and
        // Right would be dropped.)
        settle(page)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Right)
        tryVerify(() => page.viewState.currentPage === 7, patience)
        settle(page)
        click(part(page, "questionsButton"))
        tryVerify(() => page.drawer.opened, patience)
        shoot("drawer")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !page.drawer.visible, patience)

        keyClick(Qt.Key_Escape)
        let sheet = null
        tryVerify(() => (sheet = overlayPart("confirmButton")) !== null, patience, "the quit sheet")
        shoot("quit_sheet")
        click(sheet)
        waitForRoute("home")

        page = play(id, true, 7)
        compare(page.viewState.currentPage, 7)
        compare(part(page, "pageNumber").Accessible.name, "Page 8/10")
        click(part(page, "questionsButton"))
        tryVerify(() => page.drawer.opened, patience)
        const list = part(page, "itemScrollController")
        tryVerify(() => list.indexAt(10, list.contentY + 5) === 7 || list.atYEnd, patience, "row 8 at the top")
        page.drawer.close()
    }

    // Every control of the player shows the shared ring on the keys and has a name; the questions
    // button opens the drawer from the keyboard, whose current row shows the ring and follows the arrows.
    function test_theKeyboardStopsShowTheSharedRing() {
        const id = NewSessionTestBackend.createSession(3, "Classique")
        const page = play(id)
        settle(page)
        keysOn(part(page, "exitButton"))
        verifyFocusShown()
        tabTo(part(page, "mainButton"))
        tabTo(part(page, "nextArrow"))
        const questions = tabTo(part(page, "questionsButton"), true)
        keyClick(Qt.Key_Space)
        tryVerify(() => page.drawer.opened, patience, "Space opens the drawer")
        const list = part(page, "itemScrollController")
        tryVerify(() => list.activeFocus && list.currentItem !== null, patience)
        verifyFocusShown()
        compare(focusedItem(), list.currentItem)
        keyClick(Qt.Key_Down)
        tryVerify(() => list.currentIndex === 1, patience, "Down moves to the next question")
        verifyFocusShown()
        compare(focusedItem(), list.currentItem)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !page.drawer.visible, patience)
        verify(questions)
    }

    // The item's page of the player: the index of the page delegate that holds it, -1 outside
    // the pages.
    function pageOf(page, item) {
        for (let it = item; it; it = it.parent) {
            if (it.parent === page.pages.contentItem)
                return page.pages.indexAt(it.x + 1, it.y + 1)
        }
        return -1
    }

    // Tab from the exit icon all the way round: every stop is a control of the page shown or
    // of the frame around it, though the pages on both sides are built.
    function test_tabVisitsOnlyTheControlsOfThePageShown() {
        const id = NewSessionTestBackend.createSession(4, "Classique")
        const page = play(id)
        keyClick(Qt.Key_Right)
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        tryVerify(() => findChild(page, "card0") !== null && findChild(page, "card2") !== null, patience,
                  "the pages on both sides are built")
        const first = part(page, "exitButton")
        keysOn(first)
        const stops = []
        for (let presses = 0; presses < 40; ++presses) {
            keyClick(Qt.Key_Tab)
            const item = focusedItem()
            if (item === first)
                break
            verifyFocusShown()
            const shownOn = pageOf(page, item)
            verify(shownOn === -1 || shownOn === 1, item + " lies on page " + (shownOn + 1))
            const box = item.mapToItem(app.contentItem, 0, 0)
            verify(box.x >= 0 && box.x + item.width <= app.width + 0.5, item + " lies outside the window")
            stops.push(AppTestBackend.accessibleName(item))
        }
        compare(focusedItem(), first, "Tab comes back round to the exit icon")
        verify(stops.indexOf("Notes") >= 0 && stops.indexOf("Suivant") >= 0, "stops: " + stops)
        compare(stops.filter(name => name === "Notes").length, 1, "one card's tools: " + stops)
    }

    // A click on a proposition, on the page or on a control of the bottom bar leaves Enter to
    // the player: it validates.
    function test_aClickOnAPropositionThenEnterValidates() {
        const id = NewSessionTestBackend.createSession(3, "Classique")
        const page = play(id)
        settle(page)
        keysOn(part(page, "exitButton"))
        clickAnswer(page, key(page))
        keyClick(Qt.Key_Return)
        tryVerify(() => !page.viewState.mainActionEnabled, patience, "Enter validates")
        verify(overlayPart("confirmButton") === null, "no quit sheet")

        keyClick(Qt.Key_Right)
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        click(part(page, "previousArrow"))
        tryVerify(() => page.viewState.currentPage === 0, patience)
        settle(page)
        click(part(page, "nextArrow"))
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        mouseClick(part(card(page), "questionText"))
        clickAnswer(page, key(page))
        mouseClick(part(page, "pageNumber"))
        keyClick(Qt.Key_Enter)
        tryVerify(() => !page.viewState.mainActionEnabled, patience, "Enter validates after a click on the page")
        compare(page.viewState.currentPage, 1)
        verify(overlayPart("confirmButton") === null, "no quit sheet")
    }

    // Enter on a control whose ring shows (reached with Tab) presses that control, as Enter
    // presses the focused button of a desktop window: the page is not validated, though its
    // rows are ticked.
    function test_enterPressesTheControlWhoseRingShows_data() {
        return [
            { tag: "questions tab", name: "Ouvrir le menu", done: page => page.drawer.opened,
              undo: page => page.drawer.close() },
            { tag: "Notes", name: "Notes", done: () => shown("notesSheet"), undo: () => keyClick(Qt.Key_Escape) },
            { tag: "Favoris", name: "Favoris", done: () => shown("favoriteListsSheet"),
              undo: () => keyClick(Qt.Key_Escape) },
            { tag: "exit icon", name: "Écran d'accueil", done: () => overlayPart("confirmButton") !== null,
              undo: () => keyClick(Qt.Key_Escape) },
            { tag: "card menu", name: "Menu de la question", done: page => part(card(page), "cardMenu").opened,
              undo: page => part(card(page), "cardMenu").close() },
            { tag: "next arrow", name: "Suivant", done: page => page.viewState.currentPage === 1,
              undo: () => {} },
        ]
    }

    function test_enterPressesTheControlWhoseRingShows(data) {
        const id = NewSessionTestBackend.createSession(3, "Classique")
        const page = play(id)
        settle(page)
        clickAnswer(page, key(page))
        keysOn(part(page, "exitButton"))
        if (AppTestBackend.accessibleName(focusedItem()) !== data.name)
            tabTo(item => AppTestBackend.accessibleName(item) === data.name)
        verifyFocusShown()
        keyClick(Qt.Key_Return)
        tryVerify(() => data.done(page), patience, data.name + " pressed")
        waitForAnswers()
        data.undo(page)
        tryVerify(() => !page.drawer.visible && !shown("notesSheet") && !shown("favoriteListsSheet")
                  && overlayPart("confirmButton") === null && !part(card(page), "cardMenu").visible, patience,
                  "closed again")
        compare(NavigationService.currentRouteName, "newSessionStarted")
        if (page.viewState.currentPage === 0) {
            compare(page.viewState.mainAction, "Valider")
            verify(page.viewState.mainActionEnabled, "the page is not validated")
        }
        compare(NewSessionTestBackend.recordedAnswers(id).correct, 0)
    }

    // Once a click has taken the focus (no ring shows), Enter is the player's again: it
    // validates, also after a tool's sheet opened by a click has closed, and after a click on a
    // proposition took the focus from a ringed control.
    function test_afterAClickEnterValidatesAsBefore() {
        const id = NewSessionTestBackend.createSession(3, "Classique")
        const page = play(id)
        settle(page)
        clickAnswer(page, key(page))
        click(control(card(page), "Notes", Accessible.Button))
        sheet("notesSheet")
        // Closed by the pointer too (a press outside it): Escape would give its button the keys
        // with the ring, which Enter then presses.
        mouseClick(app.contentItem, app.width / 2, 5)
        sheetGone("notesSheet")
        keyClick(Qt.Key_Return)
        tryVerify(() => !page.viewState.mainActionEnabled, patience, "Enter validates after the sheet")
        waitForAnswers()
        verify(!shown("notesSheet"), "the notes sheet stays closed")

        keyClick(Qt.Key_Right)
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        tabTo(item => AppTestBackend.accessibleName(item) === "Favoris")
        verifyFocusShown()
        clickAnswer(page, key(page))
        compare(shownRings().length, 0, "the click leaves no ring")
        keyClick(Qt.Key_Enter)
        tryVerify(() => !page.viewState.mainActionEnabled, patience, "Enter validates after a click on a proposition")
        waitForAnswers()
        verify(!shown("favoriteListsSheet"), "the lists sheet stays closed")
        compare(page.viewState.currentPage, 1)
    }

    // Escape closes the topmost sheet or viewer first, one at a time: the note editor over the
    // notes sheet, then the sheet; the note-photo viewer, then the notes sheet that comes back
    // after it; only then the player's own Escape asks to quit.
    function test_escapeClosesTheTopmostSheetOrViewerOneAtATime() {
        const id = NewSessionTestBackend.createSession(2, "Classique")
        const page = play(id)
        const c = card(page)
        NewSessionTestBackend.addPhoto(c.cardState.questionId)

        click(control(c, "Notes", Accessible.Button))
        let notes = sheet("notesSheet")
        tryVerify(() => part(notes, "noteText").visible, patience)
        mouseClick(part(notes, "noteText"))
        sheet("noteEditor")
        keyClick(Qt.Key_Escape)
        sheetGone("noteEditor")
        verify(notes.opened, "the notes sheet stays")
        keyClick(Qt.Key_Escape)
        sheetGone("notesSheet")
        waitForAnswers()
        verify(overlayPart("confirmButton") === null, "no quit sheet")
        compare(NavigationService.currentRouteName, "newSessionStarted")

        click(control(c, "Notes", Accessible.Button))
        notes = sheet("notesSheet")
        let tile = null
        tryVerify(() => (tile = findChild(notes.contentItem, "photoTile0")) !== null && tile.visible, patience, "the photo")
        click(tile)
        waitForRoute("newSessionAttachmentFullScreen")
        keyClick(Qt.Key_Escape)
        waitForRoute("newSessionStarted")
        notes = sheet("notesSheet")
        keyClick(Qt.Key_Escape)
        sheetGone("notesSheet")
        waitForAnswers()
        verify(overlayPart("confirmButton") === null, "no quit sheet")
        compare(NavigationService.routeNames(), ["home", "newSessionStarted"])
        tryVerify(() => page.viewState.clock.isClockRunning, patience, "the clock runs again")

        keyClick(Qt.Key_Escape)
        tryVerify(() => overlayPart("confirmButton") !== null, patience, "the quit sheet")
        keyClick(Qt.Key_Escape)
        tryVerify(() => shownPopups().length === 0, patience)
        compare(NavigationService.currentRouteName, "newSessionStarted")
    }

    // A tap on a drawer entry closes the drawer and jumps; Enter then reveals.
    function test_aDrawerEntryClosesTheDrawerAndEnterThenReveals() {
        const id = NewSessionTestBackend.createSession(6, "Revision")
        const page = play(id)
        click(part(page, "questionsButton"))
        tryVerify(() => page.drawer.opened, patience)
        const list = part(page, "itemScrollController")
        let row = null
        tryVerify(() => (row = list.itemAtIndex(3)) !== null, patience)
        click(row)
        tryVerify(() => !page.drawer.visible, patience, "the drawer closes")
        compare(page.viewState.currentPage, 3)
        settle(page)
        compare(page.viewState.mainAction, "Afficher")
        keyClick(Qt.Key_Return)
        tryCompare(page.viewState, "mainAction", "Suivant")
        waitForAnswers()
        verify(!page.drawer.visible, "the drawer stays closed")
        compare(page.viewState.currentPage, 3)
    }

    // A burst of 100 Right keys: one change in flight, one waiting, the rest dropped. Each key
    // lets the event loop run, so on a slow machine a 400 ms change may end within the burst;
    // what must hold whatever the speed: never two changes in flight, at most one still waiting
    // when the keys stop, one page per change. When no change ended within the burst (the usual
    // case), the player ends exactly two pages on.
    function test_aBurstOfRightKeysKeepsOneChangeInFlight() {
        const id = NewSessionTestBackend.createSession(40, "Classique")
        const page = play(id)
        settle(page)
        let inFlight = 0
        let most = 0
        let requested = 0
        let ended = 0
        let skipped = []
        const onRequest = (target, animated) => {
            ++requested
            if (target !== requested)
                skipped.push(target)
            if (animated)
                most = Math.max(most, ++inFlight)
        }
        const onFlight = () => {
            if (!page.pages.moveInFlight) {
                --inFlight
                ++ended
            }
        }
        page.viewState.pageRequested.connect(onRequest)
        page.pages.moveInFlightChanged.connect(onFlight)
        for (let i = 0; i < 100; ++i)
            keyClick(Qt.Key_Right)
        const requestedInBurst = requested
        const endedInBurst = ended
        tryVerify(() => ended === requested && !page.pages.moveInFlight, patience, "the changes end")
        settle(page)
        waitForAnswers()
        page.viewState.pageRequested.disconnect(onRequest)
        page.pages.moveInFlightChanged.disconnect(onFlight)
        compare(most, 1, "never two changes in flight")
        compare(inFlight, 0)
        verify(requested - requestedInBurst <= 1, "at most one change waits when the keys stop, "
               + (requested - requestedInBurst) + " started after them")
        verify(requested >= 2, "the key pressed during the first change is kept")
        verify(requested <= endedInBurst + 2, "the keys pressed while a change waited are dropped")
        compare(skipped, [], "each change moves one page on")
        compare(page.viewState.currentPage, requested)
        if (endedInBurst === 0) {
            compare(requestedInBurst, 1, "one change in flight, the next waits")
            compare(page.viewState.currentPage, 2)
        }
    }

    // The whole session with the keyboard alone: Tab to a proposition, Space ticks it, Enter
    // validates or reveals, the arrows change pages, Escape opens and closes the quit sheet and
    // a tool's sheet, Enter ends the session.
    function walkWithTheKeyboard(mode) {
        const classic = mode === "Classique"
        const id = NewSessionTestBackend.createSession(3, mode, !classic)
        const page = play(id)
        settle(page)
        keysOn(part(page, "exitButton"))
        verifyFocusShown()
        let pages = 0
        let sheetsTried = false
        while (true) {
            const shown = page.viewState.currentPage
            const c = card(page)
            if (!c.cardState.isTextPage && classic) {
                // Tab to the rows of the key and tick them with Space.
                const letters = key(page)
                for (const letter of letters) {
                    const row = tabTo(part(c, "answer" + letter))
                    keyClick(Qt.Key_Space)
                    tryVerify(() => row.ticked, patience, "Space ticks " + letter)
                }
            }
            if (!sheetsTried && !c.cardState.isTextPage) {
                sheetsTried = true
                // A tool's sheet and the quit sheet close with Escape; the page stays.
                const notes = tabTo(item => AppTestBackend.accessibleName(item) === "Notes")
                keyClick(Qt.Key_Space)
                sheet("notesSheet")
                keyClick(Qt.Key_Escape)
                sheetGone("notesSheet")
                keyClick(Qt.Key_Escape)
                tryVerify(() => overlayPart("confirmButton") !== null, patience, "the quit sheet")
                keyClick(Qt.Key_Escape)
                tryVerify(() => shownPopups().length === 0, patience)
                compare(NavigationService.currentRouteName, "newSessionStarted")
                verify(notes.visible)
                // The ring is back on the tool that opened the sheets, which would take Enter:
                // back to a proposition, which leaves Enter to the player (in revision, where
                // they take no keys, round to the main button).
                compare(focusedItem(), notes)
                verifyFocusShown()
                tabTo(item => item.objectName.startsWith("answer") || item.objectName === "mainButton", true)
            }
            if (c.cardState.isTextPage) {
                if (classic) {
                    keyClick(Qt.Key_Right)
                } else {
                    keyClick(Qt.Key_Right)
                    waitForAnswers()
                    compare(page.viewState.currentPage, shown, "Right does nothing in revision")
                    // Enter presses the control whose ring shows: the bottom bar's "Suivant".
                    tabTo(part(page, "mainButton"))
                    keyClick(Qt.Key_Return)
                }
                tryVerify(() => page.viewState.currentPage === shown + 1, patience)
                settle(page)
                continue
            }
            keyClick(Qt.Key_Return)
            tryVerify(() => page.viewState.mainAction !== "Afficher" && (!classic || !page.viewState.mainActionEnabled
                                                                       || page.viewState.mainAction === "Terminer"),
                      patience, "Enter validates or reveals")
            if (page.viewState.mainAction === "Terminer")
                break
            if (shown > 0) {
                keyClick(Qt.Key_Left)
                tryVerify(() => page.viewState.currentPage === shown - 1, patience)
                settle(page)
                keyClick(classic ? Qt.Key_Right : Qt.Key_Return)
                tryVerify(() => page.viewState.currentPage === shown, patience)
                settle(page)
            }
            keyClick(classic ? Qt.Key_Right : Qt.Key_Return)
            tryVerify(() => page.viewState.currentPage === shown + 1, patience)
            settle(page)
            ++pages
        }
        verify(pages >= 2)
        keyClick(Qt.Key_Return)
        if (classic) {
            tryVerify(() => NavigationService.currentRouteName === "sessionStatisticsView", patience)
            compare(NewSessionTestBackend.recordedAnswers(id).correct, 3)
        } else {
            tryVerify(() => NavigationService.currentRouteName === "home", patience)
        }
    }

    // The view hands the card of a page that left it to the page that comes, and keeps the
    // cards it does not show for later: whatever the road, the card named after a page is the
    // one shown for it, from its top, with the focus on its first row.
    function test_theCardsHandedOnNameOnlyThePagesTheyShow() {
        const id = NewSessionTestBackend.createSession(8, "Classique")
        const page = play(id)
        settle(page)
        const first = card(page)
        for (const target of [1, 2, 3, 4, 3, 2, 1, 0]) {
            keyClick(target > page.viewState.currentPage ? Qt.Key_Right : Qt.Key_Left)
            tryVerify(() => page.viewState.currentPage === target, patience)
            settle(page)
            const shown = card(page)
            compare(shown.pageIndex, target)
            verify(shown.visible && shown.parent.parent.visible, "the card of page " + target + " is the one shown")
            compare(part(shown, "cardBody").contentY, 0)
            verify(part(shown, "answerA").focus, "the first row holds the card's focus")
        }
        verify(first.pageIndex !== 0 || first === card(page), "a card kept on page 0 is the one shown")
        waitForAnswers()
    }

    function test_theKeyboardWalk_data() {
        return [{ tag: "Classique", mode: "Classique" }, { tag: "Revision", mode: "Revision" }]
    }

    function test_theKeyboardWalk(data) {
        walkWithTheKeyboard(data.mode)
    }

    function test_theCloseButtonAsksThenClosesOnceSaved() {
        const id = NewSessionTestBackend.createSession(3, "Classique")
        const page = play(id)
        keyClick(Qt.Key_Right)
        tryVerify(() => page.viewState.currentPage === 1, patience)
        verify(!NewSessionTestBackend.requestWindowClose())
        tryVerify(() => page.viewState.windowGuard.isCloseDialogShown, patience)
        verify(!NewSessionTestBackend.requestWindowClose())
        let dialog = null
        tryVerify(() => (dialog = overlayPart("closeButton")) !== null, patience, "the close dialog")
        shoot("close_dialog")
        click(dialog)
        tryVerify(() => NewSessionTestBackend.isWindowDestroyed(), patience)
        compare(AppTestBackend.storedValue("resumeSessionLastPage"), "1")
    }

    function chooseMenuEntry(c, index, text) {
        click(part(c, "cardMenuButton"))
        const menu = part(c, "cardMenu")
        tryVerify(() => menu.opened, patience)
        compare(menu.itemAt(index).text, text)
        click(menu.itemAt(index))
        tryVerify(() => !menu.visible, patience)
    }

    // The picture an entry of a menu draws before its text (the first one of its items).
    function entryIcon(entry) {
        const visit = item => {
            if (!item || !item.visible)
                return null
            if (item.source !== undefined && item.status !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = visit(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        return visit(entry.contentItem)
    }

    // The card's menu shows each entry as the list cards' menu does: an icon, then its text; the
    // hide entry's icon and text follow the question's flag.
    function test_theCardMenuShowsAnIconBeforeEachEntry() {
        const page = play(NewSessionTestBackend.createSession(2, "Classique"))
        const c = card(page)
        const expectEntries = entries => {
            click(part(c, "cardMenuButton"))
            const menu = part(c, "cardMenu")
            tryVerify(() => menu.opened, patience)
            compare(menu.count, entries.length)
            for (let i = 0; i < entries.length; ++i) {
                const entry = menu.itemAt(i)
                compare(entry.text, entries[i].text)
                verify(String(entry.icon.source).endsWith("/" + entries[i].icon + ".svg"),
                       entries[i].text + ": icon " + entry.icon.source)
                const icon = entryIcon(entry)
                verify(icon !== null, entries[i].text + " draws its icon")
                tryVerify(() => icon.status === Image.Ready && icon.width > 0 && icon.height > 0, patience,
                          entries[i].text + ": its icon is drawn")
                verify(icon.x + icon.width <= entry.contentItem.width / 2, entries[i].text + ": the icon leads")
            }
            menu.close()
            tryVerify(() => !menu.visible, patience)
        }
        expectEntries([{ text: "Modifier réponses", icon: "edit" }, { text: "Cacher la question", icon: "visibility_off" }])
        chooseMenuEntry(c, 1, "Cacher la question")
        click(part(sheet("hideShowSheet"), "confirmButton"))
        sheetGone("hideShowSheet")
        verify(c.cardState.isHidden)
        expectEntries([{ text: "Modifier réponses", icon: "edit" }, { text: "Rendre visible", icon: "visibility" }])
    }

    function test_theCardsToolsOpenTheirSheetsOverThePlayer() {
        const id = NewSessionTestBackend.createSession(2, "Classique")
        const page = play(id)
        let c = card(page)
        const question = c.cardState.questionId
        verify(page.viewState.clock.isClockRunning)

        // Report: the clock stops until the sheet has gone; a second try gives the toast.
        click(control(c, "Signaler", Accessible.Button))
        let s = sheet("reportSheet")
        verify(!page.viewState.clock.isClockRunning)
        typeInto(part(s, "reportField"), "Proposition C ambigue")
        click(part(s, "sendButton"))
        sheetGone("reportSheet")
        tryVerify(() => page.viewState.clock.isClockRunning, patience, "the clock runs again")
        compare(AppTestBackend.requestBodies("POST", "/questions/" + question + "/reportquestion").length, 1)
        verify(c.cardState.isReported)
        click(control(c, "Signaler", Accessible.Button))
        waitForToast("Cette question est déjà signalée")
        verify(page.viewState.clock.isClockRunning)

        // A note, written from the notes sheet, shows again once the page has come back.
        click(control(c, "Notes", Accessible.Button))
        s = sheet("notesSheet")
        tryVerify(() => part(s, "noteText").visible, patience)
        compare(part(s, "noteText").text, "Saisissez votre text...")
        click(part(s, "noteText"))
        const editor = sheet("noteEditor")
        typeInto(part(editor, "noteField"), "Revoir la physiopathologie")
        click(part(editor, "saveNoteButton"))
        sheetGone("noteEditor")
        tryCompare(part(s, "noteText"), "text", "Revoir la physiopathologie", patience)
        verify(!page.viewState.clock.isClockRunning, "stopped while the notes sheet is up")
        s.close()
        sheetGone("notesSheet")
        tryVerify(() => page.viewState.clock.isClockRunning, patience)
        page.viewState.next()
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        page.viewState.previous()
        tryVerify(() => page.viewState.currentPage === 0, patience)
        settle(page)
        c = card(page)
        verify(c.cardState.hasNoteOrAttachments)
        click(control(c, "Notes", Accessible.Button))
        s = sheet("notesSheet")
        tryCompare(part(s, "noteText"), "text", "Revoir la physiopathologie", patience)
        s.close()
        sheetGone("notesSheet")

        // Hidden from the menu, which then offers to show it again.
        chooseMenuEntry(c, 1, "Cacher la question")
        s = sheet("hideShowSheet")
        click(part(s, "confirmButton"))
        sheetGone("hideShowSheet")
        verify(c.cardState.isHidden)
        click(part(c, "cardMenuButton"))
        tryVerify(() => part(c, "cardMenu").opened, patience)
        compare(part(c, "cardMenu").itemAt(1).text, "Rendre visible")
        part(c, "cardMenu").close()
        tryVerify(() => !part(c, "cardMenu").visible, patience)

        // Answered, then a custom answer other than the key: the "Modifiée" tab.
        clickAnswer(page, key(page))
        click(control(page, "Valider"))
        tryVerify(() => !control(page, "Valider").enabled, patience)
        verify(!part(c, "modifiedTab").visible)
        chooseMenuEntry(c, 0, "Modifier réponses")
        s = sheet("customAnswerEditor")
        const other = key(page).indexOf("A") >= 0 ? "B" : "A"
        // The editor's rows are the Repeater's delegates, children of the rows' column.
        const rows = part(s, "letterRows")
        let row = null
        for (let i = 0; i < rows.children.length; ++i) {
            if (rows.children[i].objectName === "letterRow" + other)
                row = rows.children[i]
        }
        verify(row, "row " + other)
        click(row)
        compare(part(s, "typeLabel").text, "QCS")
        click(part(s, "saveButton"))
        sheetGone("customAnswerEditor")
        waitForToast("Vos modifications prendront effet dans les prochaines sessions")
        verify(part(c, "modifiedTab").visible)
        compare(AppTestBackend.requestBodies("PUT", "/questions/" + question + "/customanswer").length, 1)
    }

    // The photo strip of a page's notes sheet opens where it was left while the page stays on
    // screen; a page that left the screen, for the page beside it or one far away, comes back
    // as a card made again: its strip and its body at their beginning. At phone and desktop
    // widths.
    function test_aPageThatCameBackStartsItsStripAndItsBodyAtTheBeginning_data() {
        const rows = []
        for (const size of [[375, 812], [1280, 800]]) {
            for (const away of [1, 8])
                rows.push({ tag: size[0] + ", page 1 -> " + (away + 1) + " -> 1", width: size[0], height: size[1], away: away })
        }
        return rows
    }

    function test_aPageThatCameBackStartsItsStripAndItsBodyAtTheBeginning(data) {
        // The same question again, without the last round's photos.
        AppTestBackend.reset()
        prepare()
        app.width = data.width
        app.height = data.height
        sizeName = data.width + "x" + data.height
        const page = play(NewSessionTestBackend.createSession(9, "Classique"))
        const photos = 12
        for (let i = 0; i < photos; ++i)
            NewSessionTestBackend.addPhoto(card(page).cardState.questionId)
        let notes = null
        let strip = null
        const openStrip = () => {
            click(control(card(page), "Notes", Accessible.Button))
            notes = sheet("notesSheet")
            strip = part(notes.contentItem, "photoStrip")
            tryVerify(() => strip.visible && strip.count === photos + 1, patience, "the photos")
            waitForLayout(strip)
        }
        const closeStrip = () => {
            notes.close()
            sheetGone("notesSheet")
        }
        const scrolled = () => strip.contentX - strip.originX
        const turnTo = index => {
            page.viewState.jumpToPage(index)
            tryVerify(() => page.viewState.currentPage === index, patience, "page " + index)
            settle(page)
        }

        openStrip()
        compare(scrolled(), 0)
        verify(strip.contentWidth - strip.width > 300, "the strip scrolls past 300: " + strip.contentWidth)
        strip.contentX = strip.originX + 300
        closeStrip()
        openStrip()
        tryCompare(strip, "contentX", strip.originX + 300, patience, "the same card keeps the place")
        closeStrip()
        // The body scrolled down: to its end when it is taller than the page, else by a
        // stretch that it keeps (the window cannot be made short enough for every question).
        const body = part(card(page), "cardBody")
        const down = body.overflows ? body.contentHeight - body.height : 120
        body.contentY = down
        settle(page)
        compare(body.contentY, down, "the body stands scrolled down")

        turnTo(data.away)
        turnTo(0)
        compare(part(card(page), "cardBody").contentY, 0, "the body starts at its top")
        openStrip()
        compare(scrolled(), 0, "the strip starts at the beginning")
        shoot("photo_strip_page_came_back_from_" + (data.away + 1))
        closeStrip()
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        app.width = appWidth
        app.height = appHeight
    }

    // On a wide window the note's menu reaches past the notes sheet's edge: a click on a
    // disabled entry there chooses nothing, closes neither the menu nor the sheet, and the
    // question clock, stopped while the sheet is open, stays stopped.
    function test_aDisabledNoteMenuEntryPastTheSheetsEdgeKeepsTheSheetAndTheClock() {
        app.width = 1280
        app.height = 800
        try {
            const page = play(NewSessionTestBackend.createSession(2, "Classique"))
            click(control(card(page), "Notes", Accessible.Button))
            const notes = sheet("notesSheet")
            tryVerify(() => !page.viewState.clock.isClockRunning, patience, "the clock stops under the sheet")
            const menu = part(notes, "noteMenu")
            click(part(notes, "noteMenuButton"))
            tryVerify(() => menu.opened, patience)
            const entry = part(notes, "deleteTextItem")
            verify(!entry.enabled, "no note: the entry is disabled")
            const at = entry.mapToItem(null, entry.width - 4, entry.height / 2)
            const panel = notes.contentItem.mapToItem(null, 0, 0)
            verify(at.x > panel.x + notes.contentItem.width, "the click lies past the sheet's edge")
            mouseClick(entry, entry.width - 4, entry.height / 2)
            verify(menu.opened, "the menu stays open")
            verify(notes.opened && !notes.flags.closed, "the notes sheet stays open")
            verify(!page.viewState.clock.isClockRunning, "the clock stays stopped")
            menu.close()
            tryVerify(() => !menu.visible, patience)
            notes.close()
            sheetGone("notesSheet")
            tryVerify(() => page.viewState.clock.isClockRunning, patience, "the clock runs again once the sheet is dismissed")
            NavigationService.pushNamedAndRemoveAll("home")
            waitForRoute("home")
        } finally {
            app.width = appWidth
            app.height = appHeight
        }
    }

    // The report and notes sheets over the player, at phone and desktop widths.
    // The header's clock and the page counter draw two type sizes on one line, "Terminer"
    // its small white ring, and a failed load its panel in the middle of a box of 80 % of the
    // window's height: as drawn, at phone and desktop sizes.
    function test_theHeaderTheCounterAndTheBarDrawTheirNamedSizes_data() {
        return [{ tag: "375", width: 375, height: 812 }, { tag: "1280", width: 1280, height: 800 }]
    }

    function test_theHeaderTheCounterAndTheBarDrawTheirNamedSizes(data) {
        app.width = data.width
        app.height = data.height
        const sz = SizeConfigExtension.context
        const id = NewSessionTestBackend.createSession(1, "Revision")
        const page = play(id)
        settle(page)

        const sizeName = data.width + "x" + data.height
        if (folder !== "")
            grabImage(app.contentItem).save(folder + "/player_header_" + sizeName + ".png")

        // Minutes and colon at 20, seconds at 16, on one baseline (a font's size is whole pixels).
        const minutes = part(page, "clockMinutes")
        const seconds = part(page, "clockSeconds")
        fuzzyCompare(minutes.font.pixelSize, sz.setSp(20), 0.5, "the minutes' size")
        fuzzyCompare(seconds.font.pixelSize, sz.setSp(16), 0.5, "the seconds' size")
        compare(minutes.textFormat, Text.PlainText, "each size is its own text")
        compare(seconds.textFormat, Text.PlainText, "each size is its own text")
        const minutesInk = Painted.box(minutes, Theme.textDark)
        const secondsInk = Painted.box(seconds, Theme.textDark)
        verify(minutesInk.found && secondsInk.found, "both drawn")
        fuzzyCompare(secondsInk.height / minutesInk.height, 16 / 20, 0.1,
                     "the seconds' figures stand a fifth lower than the minutes': " + JSON.stringify([minutesInk, secondsInk]))
        fuzzyCompare(seconds.mapToItem(page, 0, secondsInk.y + secondsInk.height).y,
                     minutes.mapToItem(page, 0, minutesInk.y + minutesInk.height).y, 1, "on one baseline")
        const clock = part(page, "clock")
        verify(seconds.mapToItem(clock, seconds.width, 0).x <= clock.children[1].mapToItem(clock, 0, 0).x,
               "the timer icon after the seconds")

        // "Page " and "/1" small, the page's number large, on one baseline.
        const word = part(page, "pageWord")
        const index = part(page, "pageIndex")
        const count = part(page, "pageCount")
        compare(word.text + index.text + count.text, "Page 1/1")
        fuzzyCompare(index.font.pixelSize, sz.setSp(20), 0.5, "the page's number in large type")
        fuzzyCompare(count.font.pixelSize, sz.setSp(14), 0.5, "the count in small type")
        fuzzyCompare(word.font.pixelSize, sz.setSp(14), 0.5, "the word in small type")
        const indexInk = Painted.box(index, Theme.backIcon)
        const countInk = Painted.box(count, Theme.backIcon)
        verify(indexInk.found && countInk.found, "both drawn")
        fuzzyCompare(count.y + count.baselineOffset, index.y + index.baselineOffset, 0.5, "on one baseline")
        verify(indexInk.height > Painted.box(word, Theme.backIcon).height, "the number stands taller than the word")
        compare(part(page, "pageNumber").Accessible.name, "Page 1/1")

        // "Terminer" shows a small white ring at the right of its text while the end is sent.
        keyClick(Qt.Key_Return)
        tryCompare(page.viewState, "mainAction", "Terminer", patience)
        AppTestBackend.holdAnswers("POST", "/sessions/" + id + "/terminate")
        click(control(page, "Terminer"))
        const spinner = part(page, "terminateSpinner")
        tryVerify(() => spinner.visible, patience, "the ring while the end is sent")
        let ring = null
        tryVerify(() => (ring = Painted.ring(spinner, Theme.onPrimary)).found, patience, "a white ring")
        if (folder !== "")
            grabImage(app.contentItem).save(folder + "/player_terminating_" + sizeName + ".png")
        fuzzyCompare(ring.diameter, sz.setHeight(18), 1.5, "a small ring: " + JSON.stringify(ring))
        fuzzyCompare(ring.stroke, sz.setHeight(2), 0.75, "a thin stroke: " + JSON.stringify(ring))
        const main = part(page, "mainButton")
        verify(spinner.mapToItem(main, 0, 0).x >= main.contentItem.mapToItem(main, 0, 0).x
               + (main.contentItem.width + main.contentItem.contentWidth) / 2, "at the right of the text")
        AppTestBackend.releaseAnswers()
        tryVerify(() => NavigationService.currentRouteName === "home", patience)

        // A failed load: the panel's content in the middle of a box of 80 % of the window's height.
        AppTestBackend.setFault("GET", "/sessions/" + id + "/questions", { status: 500 })
        NavigationService.pushNamedAndRemoveUntilFirst("newSessionStarted", {
            sessionId: id, isResume: false, lastPage: 0, isLastQuestionAnswered: false })
        const failed = waitForRoute("newSessionStarted")
        tryVerify(() => failed.viewState.hasError, patience, "the load fails")
        const panel = part(failed, "errorPanel")
        const column = part(panel, "errorColumn")
        waitForLayout(column)
        if (folder !== "")
            grabImage(app.contentItem).save(folder + "/player_load_error_" + sizeName + ".png")
        fuzzyCompare(column.y + column.height / 2, sz.setHeightFraction(0.8) / 2, 1,
                     "centred in the box: " + column.y + " + " + column.height + "/2")
        AppTestBackend.clearFaults()
    }

    // The card's "Notes" tool draws the question card's pictures: its outline without a note,
    // the notes icon with one.
    function test_theNotesToolDrawsTheCardsIcons() {
        const id = NewSessionTestBackend.createSession(2, "Classique")
        NewSessionTestBackend.addNoteOnFirstQuestion(id, "Une note")
        const page = play(id)
        const icon = () => findChild(part(card(page), "notesButton"), "toolIcon")
        tryVerify(() => String(icon().source).endsWith("/question_expansion_tile/assets/icons/speaker_notes.svg"),
                  patience, "the notes icon with a note: " + icon().source)
        keyClick(Qt.Key_Right)
        tryVerify(() => page.viewState.currentPage === 1, patience)
        settle(page)
        tryVerify(() => String(icon().source).endsWith("/question_expansion_tile/assets/images/card_note_icon.svg"),
                  patience, "the card's outline without one: " + icon().source)
        const picture = icon().children[0]
        tryCompare(picture, "status", Image.Ready, patience)
    }

    function test_sheetScreenshots() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [1280, 800]]) {
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            const page = play(NewSessionTestBackend.createSession(2, "Classique"))
            click(control(card(page), "Notes", Accessible.Button))
            const notes = sheet("notesSheet")
            tryVerify(() => part(notes, "noteText").visible, patience)
            shoot("notes_sheet")
            notes.close()
            sheetGone("notesSheet")
            click(control(card(page), "Signaler", Accessible.Button))
            const report = sheet("reportSheet")
            shoot("report_sheet")
            report.close()
            sheetGone("reportSheet")
            click(part(card(page), "cardMenuButton"))
            const menu = part(card(page), "cardMenu")
            tryVerify(() => menu.opened, patience)
            shoot("card_menu")
            menu.close()
            tryVerify(() => !menu.visible, patience)
            NavigationService.pushNamedAndRemoveAll("home")
            waitForRoute("home")
        }
    }

    function test_screenshots() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [768, 1024], [1280, 800]]) {
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            const page = play(NewSessionTestBackend.createSession(4, "Classique", true))
            shoot("text_page")
            keyClick(Qt.Key_Right)
            tryVerify(() => page.viewState.currentPage === 1, patience)
            settle(page)
            clickAnswer(page, key(page))
            shoot("ticked")
            // The focus ring on the header, the card, the questions tab and the bottom bar, while
            // the rows and "Valider" still take the keys.
            for (const name of ["exitButton", "cardMenuButton", "answerA", "questionsButton", "mainButton", "nextArrow"]) {
                const control = findChild(page.pages.currentItem, name) || part(page, name)
                keysOn(control)
                verify(control.activeFocus, name + " takes the focus")
                shoot("focus_" + name)
            }
            tabTo(item => AppTestBackend.accessibleName(item) === "Notes")
            shoot("focus_notesTool")
            click(control(page, "Valider"))
            tryVerify(() => !page.viewState.mainActionEnabled, patience, "validated")
            shoot("validated")
            click(part(page, "questionsButton"))
            tryVerify(() => page.drawer.opened, patience)
            shoot("drawer")
            page.drawer.close()
            tryVerify(() => !page.drawer.visible, patience)
            keysOn(part(page, "questionsButton"))
            keyClick(Qt.Key_Space)
            tryVerify(() => page.drawer.opened, patience)
            keyClick(Qt.Key_Down)
            shoot("focus_drawer_row")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.drawer.visible, patience)
            click(part(page, "exitButton"))
            wait(400)
            shoot("quit_sheet")
            keyClick(Qt.Key_Escape)
            NewSessionTestBackend.requestWindowClose()
            wait(400)
            shoot("close_dialog")
            keyClick(Qt.Key_Tab)
            shoot("focus_close_dialog")
            click(overlayPart("cancelButton"))
            NavigationService.pushNamedAndRemoveAll("home")
            waitForRoute("home")
        }
    }
}
