import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// One rule decides where the keys go on every screen, on a wide window: a click gives its control
// the keys without the ring and the keys go on from there; a focus the keyboard moves shows the
// ring; a page that the keyboard brings rings its first control, and one that the pointer
// brings gives the next Tab to it; a focused row that the wheel takes far away leaves the keys
// with its list, whose next Tab rings a row in view; a menu opened by a key has a current entry;
// a list moved by keys keeps its current row in view; Tab leaves a sheet's text for its button.
PlayerTestCase {
    id: testCase

    name: "WhereTheKeysGo"
    appWidth: 1280
    appHeight: 720

    // The row of `list` that holds `item`, or null.
    function rowOf(list, item) {
        for (let p = item; p; p = p.parent) {
            if (p.parent === list.contentItem)
                return p
        }
        return null
    }

    // Whether some of `row` lies in the view of `list`.
    function partlyInView(row, list) {
        const top = row.mapToItem(list, 0, 0).y
        return top + row.height > 0 && top < list.height
    }

    // The keyword search with its cards, the hint dismissed.
    function openSearch() {
        const page = open("searchByKeyword")
        page.viewState.submitted("signes")
        const list = part(page, "resultsList")
        tryVerify(() => list.visible && list.count >= 10, patience, "the cards of the search (" + list.count + ")")
        waitForAnswers()
        return { page: page, list: list }
    }

    // Clicks the text of the card of row `index` (which opens it), and waits for its keys.
    function clickCard(host, index) {
        let row = null
        tryVerify(() => (row = host.list.itemAtIndex(index)) !== null, patience, "row " + index)
        const text = part(row, "cardText")
        waitForLayout(text)
        mouseClick(text)
        tryVerify(() => row.state.expanded, patience, "the click opens the card")
        if (host.page.hint.showGestureHint)
            host.page.hint.dismiss()
        const frame = part(row, "cardFrame")
        tryVerify(() => focusedItem() === frame, patience, "the clicked card takes the keys (" + focusedItem() + ")")
        compare(shownRings().length, 0, "a click shows no ring")
        return row
    }

    // Turns the wheel 28 notches down over `area`, and waits for it to stand still.
    function wheelFar(area) {
        for (let notch = 0; notch < 28; ++notch)
            mouseWheel(area, area.width / 2, area.height / 2, 0, -120)
        tryVerify(() => !area.moving && !area.flicking, patience, "the area stands still")
        waitForAnswers()
        return area.contentY
    }

    // Tab rings a row in view; the list stays where the wheel left it.
    function tabRingsARowInView(list, scrolled) {
        keyClick(Qt.Key_Tab)
        waitForAnswers()
        const row = rowOf(list, focusedItem())
        verify(row !== null, "Tab rings a row of the list (" + focusedItem() + ")")
        verify(partlyInView(row, list), "Tab rings a row in view")
        verify(list.contentY >= scrolled - row.height, "the list stays where the wheel left it ("
               + list.contentY + ", was " + scrolled + ")")
        verifyFocusShown()
    }

    // Whether the drawer's current row is whole in view, under the one ring shown.
    function drawerRowShown(rows) {
        const row = rows.currentItem
        if (!row || !inView(row, rows))
            return false
        const rings = shownRings()
        return rings.length === 1 && rings[0].parent === row
    }

    // Presses `key` in the drawer and waits for its current row `index`, whole in view and ringed.
    function drawerKey(rows, key, index, what) {
        keyClick(key)
        tryVerify(() => rows.currentIndex === index && drawerRowShown(rows), patience, what + " ("
                  + rows.currentIndex + ", wanted " + index + ", at " + rows.contentY + ")")
    }

    // The notes sheet of the player's first page, opened by the keyboard (no note yet).
    function openNotesByKeys() {
        const page = play(NewSessionTestBackend.createSession(2, "Classique"))
        settle(page)
        tabTo(control(card(page), "Notes", Accessible.Button))
        keyClick(Qt.Key_Return)
        const notes = sheet("notesSheet")
        tryVerify(() => part(notes, "noteText").visible, patience, "the note's text")
        return { page: page, notes: notes }
    }

    // In a sheet's text: Tab and Shift+Tab leave it for the sheet's button, which Enter presses;
    // no tab character is typed.
    function tabLeavesTheText(sheetName, fieldName, buttonName, typed) {
        const field = part(sheet(sheetName), fieldName)
        tryVerify(() => field.activeFocus, patience, "the text takes the keys")
        for (const character of typed)
            keyClick(character)
        const button = part(sheet(sheetName), buttonName)
        keyClick(Qt.Key_Tab)
        tryVerify(() => focusedItem() === button, patience, "Tab reaches the button (" + focusedItem() + ")")
        verifyFocusShown()
        shoot(sheetName + "_button")
        compare(field.text, typed, "no tab character typed")
        keyClick(Qt.Key_Backtab)
        tryVerify(() => field.activeFocus, patience, "Shift+Tab comes back to the text (" + focusedItem() + ")")
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        tryVerify(() => focusedItem() === button, patience, "Shift+Tab leaves the text (" + focusedItem() + ")")
        compare(field.text, typed, "no tab character typed")
        keyClick(Qt.Key_Return)
        sheetGone(sheetName)
    }

    // Reaches `item` by Tab and presses Enter on it.
    function enterOn(item) {
        tabTo(item)
        keyClick(Qt.Key_Return)
    }

    // The window as it stands, when KAVRO_SCREENSHOT_DIR names a folder.
    function shoot(what) {
        const folder = AppTestBackend.screenshotDir()
        if (folder === "")
            return
        grabImage(app.contentItem.parent).save(folder + "/keys_" + what.replace(/[^A-Za-z0-9]+/g, "_") + "_" + app.width + ".png")
    }

    // `item` takes the keys and shows the one ring.
    function ringedOn(item, what) {
        tryVerify(() => focusedItem() === item, patience, what + " takes the keys (" + focusedItem() + ")")
        tryVerify(() => shownRings().length === 1, patience, "a ring on " + what + " (" + shownRings() + ")")
        verifyFocusShown()
        shoot(what)
    }

    function noRing(what) {
        waitForAnswers()
        compare(shownRings().length, 0, what + " shows no ring (" + shownRings() + " on " + focusedItem() + ")")
    }

    // The home page, the keyboard in use.
    function homeOnTheKeys() {
        const home = waitForRoute("home")
        tabTo(part(home, "newSessionTile"))
        return home
    }

    // The home page's first natural control, the new session's tile, ringed once the page stands.
    function homeRinged() {
        const home = waitForRoute("home")
        ringedOn(part(home, "newSessionTile"), "the new session's tile")
        return home
    }

    // A press somewhere that holds no control (the player's clock): the pointer is in use.
    function pointerUsed() {
        const page = play(NewSessionTestBackend.createSession(1, "Classique"))
        settle(page)
        click(part(page, "clock"))
        return page
    }

    // Chooses `entryName` of the open `menu` by the keys (Down until it holds them, then Space).
    function chooseByKeys(menu, entryName) {
        tryVerify(() => menu.opened, patience, "the menu opens")
        const entry = findChild(menu.contentItem, entryName)
        verify(entry, entryName)
        for (let presses = 0; presses < 6 && !entry.activeFocus; ++presses)
            keyClick(Qt.Key_Down)
        verify(entry.activeFocus, entryName + " takes the keys")
        keyClick(Qt.Key_Space)
    }

    // The avatar's menu opened by Enter on the home page.
    function profileMenuByKeys() {
        const home = waitForRoute("home")
        const button = part(home, "profileMenuButton")
        enterOn(button)
        return { button: button, menu: findChild(app, "profileMenu") }
    }

    // The tile that adds a photo, in the strip of the notes sheet.
    function addTileOf(notes) {
        const strip = part(notes.contentItem, "photoStrip")
        let tile = null
        tryVerify(() => {
            for (let i = 0; i < strip.contentItem.children.length && !tile; ++i) {
                const found = findChild(strip.contentItem.children[i], "addPhotoTile")
                if (found && found.visible)
                    tile = found
            }
            return tile !== null
        }, patience, "the tile that adds a photo")
        return tile
    }

    // The notes of the player's first card, opened by the keys.
    function notesByKeys() {
        const page = play(NewSessionTestBackend.createSession(2, "Classique"))
        settle(page)
        enterOn(control(card(page), "Notes", Accessible.Button))
        return { page: page, notes: sheet("notesSheet") }
    }

    function test_theKeysGoWhereTheRuleSays_data() {
        return [
            { tag: "search, a clicked card that the wheel left behind, then Tab", run: () => {
                const host = openSearch()
                clickCard(host, 0)
                tabRingsARowInView(host.list, wheelFar(host.list))
            } },
            { tag: "search, a card reached by Tab that the wheel left behind, then Tab", run: () => {
                const host = openSearch()
                tabTo(item => rowOf(host.list, item) !== null)
                tabRingsARowInView(host.list, wheelFar(host.list))
            } },
            { tag: "search, a clicked card, Tab on to the next card, then Up", run: () => {
                const host = openSearch()
                const row = clickCard(host, 0)
                const frame = part(row, "cardFrame")
                tabTo(item => rowOf(host.list, item) !== null && rowOf(host.list, item) !== row)
                const next = focusedItem()
                keyClick(Qt.Key_Up)
                tryVerify(() => focusedItem() === frame, patience, "Up brings the keys back to the clicked card ("
                          + focusedItem() + " in row " + host.list.indexAt(1, rowOf(host.list, focusedItem()).y + 1)
                          + ", current " + host.list.currentIndex + ", from " + next + ")")
                verifyFocusShown()
                const answers = row.state.showAnswers
                keyClick(Qt.Key_R)
                tryVerify(() => row.state.showAnswers !== answers, patience, "R acts on the card")
            } },
            { tag: "classic, Space and Enter on a proposition reached by Tab", run: () => {
                const page = play(NewSessionTestBackend.createSession(3, "Classique"))
                settle(page)
                const first = part(card(page), "answerA")
                tabTo(first)
                keyClick(Qt.Key_Space)
                tryVerify(() => first.ticked, patience, "Space ticks the proposition")
                keyClick(Qt.Key_Return)
                tryVerify(() => !page.viewState.mainActionEnabled, patience, "Enter validates")
                waitForAnswers()
                verifyFocusShown()
                keyClick(Qt.Key_Tab)
                waitForAnswers()
                verify(focusedItem() !== part(page, "exitButton"), "Tab goes on from the page, not from its top")
                verifyFocusShown()
            } },
            { tag: "player, a page of the drawer chosen by a click, then Tab", run: () => {
                const page = play(NewSessionTestBackend.createSession(6, "Classique"))
                settle(page)
                click(part(page, "questionsButton"))
                tryVerify(() => page.drawer.opened, patience, "the drawer opens")
                const rows = part(page, "itemScrollController")
                let row = null
                tryVerify(() => (row = rows.itemAtIndex(2)) !== null, patience)
                click(row)
                tryVerify(() => !page.drawer.visible && page.viewState.currentPage === 2, patience, "the chosen page")
                settle(page)
                waitForAnswers()
                compare(shownRings().length, 0, "no ring after the click")
                keyClick(Qt.Key_Tab)
                const first = part(card(page), "answerA")
                tryVerify(() => focusedItem() === first, patience, "Tab rings the page's first proposition ("
                          + focusedItem() + ")")
                verifyFocusShown()
                keyClick(Qt.Key_Space)
                tryVerify(() => first.ticked, patience, "Space ticks it")
                compare(page.viewState.currentPage, 2, "the page stays")
            } },
            { tag: "results, reached by Enter on Terminer", run: () => {
                const page = play(NewSessionTestBackend.createSession(1, "Classique"))
                settle(page)
                clickAnswer(page, "A")
                keyClick(Qt.Key_Return)
                tryVerify(() => page.viewState.mainAction === "Terminer", patience, "Enter validates the last page")
                tabTo(part(page, "mainButton"))
                keyClick(Qt.Key_Return)
                const results = waitForRoute("sessionStatisticsView")
                const home = part(results, "homeButton")
                tryVerify(() => focusedItem() === home, patience, "the keys on Accueil (" + focusedItem() + ")")
                verifyFocusShown()
                for (let press = 0; press < 2; ++press) {
                    keyClick(Qt.Key_Tab)
                    waitForAnswers()
                    verifyFocusShown()
                }
                keyClick(Qt.Key_Return)
                waitForRoute("home")
            } },
            { tag: "player, the note's menu opened by Enter", run: () => {
                const id = NewSessionTestBackend.createSession(2, "Classique")
                NewSessionTestBackend.addNoteOnFirstQuestion(id, "Une note")
                const page = play(id)
                settle(page)
                tabTo(control(card(page), "Notes", Accessible.Button))
                keyClick(Qt.Key_Return)
                const notes = sheet("notesSheet")
                tabTo(part(notes, "noteMenuButton"))
                keyClick(Qt.Key_Return)
                const menu = part(notes, "noteMenu")
                tryVerify(() => menu.opened, patience, "Enter opens the menu")
                const entry = part(notes, "modifyTextItem")
                tryVerify(() => menu.currentIndex === 0 && focusedItem() === entry, patience,
                          "the first entry is the current one (" + menu.currentIndex + ", " + focusedItem() + ")")
                verifyFocusShown()
                keyClick(Qt.Key_Escape)
                tryVerify(() => !menu.visible, patience, "Escape closes the menu")
            } },
            { tag: "wizard step 2, a click on a course, then Tab", run: () => {
                click(control(openWizard(), "Pneumologie", Accessible.Button))
                const page = waitForRoute("newSessionCourseSelect")
                const list = part(page, "courseList")
                let course = null
                tryVerify(() => list.count >= 2 && (course = list.itemAtIndex(0)) !== null, patience, "the courses")
                click(course)
                tryVerify(() => course.value, patience, "the click ticks the course")
                tryVerify(() => focusedItem() === course, patience, "the clicked course takes the keys ("
                          + focusedItem() + ")")
                compare(shownRings().length, 0, "a click shows no ring")
                keyClick(Qt.Key_Tab)
                waitForAnswers()
                const next = rowOf(list, focusedItem())
                verify(next !== null && next !== course, "Tab goes on to the next course (" + focusedItem() + ")")
                verifyFocusShown()
                shoot("step2_tab_after_click")
                keyClick(Qt.Key_Space)
                tryVerify(() => next.value, patience, "Space ticks it")
                verify(course.value, "the clicked course stays ticked")
                // A click on a course's box gives its course the keys the same way.
                let last = null
                tryVerify(() => (last = list.itemAtIndex(list.count - 1)) !== null, patience, "the last course")
                click(part(last, "courseBox"))
                tryVerify(() => last.value && focusedItem() === last, patience, "the box's course ticked, with the keys ("
                          + focusedItem() + ")")
                compare(shownRings().length, 0, "a click shows no ring")
                compare(NavigationService.currentRouteName, "newSessionCourseSelect")
            } },
            { tag: "player, the drawer opened by Enter keeps its current row in view", run: () => {
                const page = play(NewSessionTestBackend.createSession(50, "Classique"))
                settle(page)
                tabTo(part(page, "questionsButton"))
                keyClick(Qt.Key_Return)
                tryVerify(() => page.drawer.opened, patience, "Enter opens the drawer")
                const rows = part(page, "itemScrollController")
                tryVerify(() => rows.activeFocus && rows.currentIndex === 0 && drawerRowShown(rows), patience,
                          "the first row is the current one")
                for (let press = 1; press <= 45; ++press)
                    keyClick(Qt.Key_Down)
                tryVerify(() => rows.currentIndex === 45 && drawerRowShown(rows), patience,
                          "45 Downs: the current row in view (" + rows.currentIndex + ", at " + rows.contentY + ")")
                shoot("drawer_45_downs")
                drawerKey(rows, Qt.Key_Up, 44, "Up")
                drawerKey(rows, Qt.Key_Home, 0, "Home")
                drawerKey(rows, Qt.Key_End, rows.count - 1, "End")
                drawerKey(rows, Qt.Key_Home, 0, "Home again")
                const page1 = Math.floor(rows.height / rows.currentItem.height)
                verify(page1 > 2, "a page holds rows (" + page1 + ")")
                drawerKey(rows, Qt.Key_PageDown, page1, "Page Down")
                drawerKey(rows, Qt.Key_PageDown, 2 * page1, "Page Down again")
                verify(rows.contentY > 0, "the list follows")
                drawerKey(rows, Qt.Key_PageUp, page1, "Page Up")
                drawerKey(rows, Qt.Key_Down, page1 + 1, "Down")
                keyClick(Qt.Key_Return)
                tryVerify(() => !page.drawer.visible && page.viewState.currentPage === page1 + 1, patience,
                          "Enter opens the page shown (" + page.viewState.currentPage + ")")
            } },
            { tag: "home, the avatar menu opened by Enter", run: () => {
                const home = currentPage()
                const button = part(home, "profileMenuButton")
                tryCompare(button.parent.parent, "opacity", 1, patience)
                tabTo(button)
                keyClick(Qt.Key_Return)
                const menu = part(home, "profileMenu")
                tryVerify(() => menu.opened, patience, "Enter opens the menu")
                const entry = part(home, "myProfileEntry")
                tryVerify(() => menu.currentIndex === 0 && focusedItem() === entry, patience,
                          "the first entry is the current one (" + menu.currentIndex + ", " + focusedItem() + ")")
                verifyFocusShown()
                shoot("avatar_menu")
                keyClick(Qt.Key_Down)
                tryVerify(() => focusedItem() === part(home, "myAccountEntry"), patience, "Down goes to the next entry")
                verifyFocusShown()
                keyClick(Qt.Key_Escape)
                tryVerify(() => !menu.visible, patience, "Escape closes the menu")
            } },
            { tag: "player, the note's text started by Enter", run: () => {
                const host = openNotesByKeys()
                tabTo(part(host.notes, "noteText"))
                shoot("note_text")
                keyClick(Qt.Key_Return)
                tabLeavesTheText("noteEditor", "noteField", "saveNoteButton", "Une note")
                tryVerify(() => card(host.page).cardState.hasNote, patience, "Enregistrer saves the note")
                tryCompare(part(host.notes, "noteText"), "text", "Une note", patience)
            } },
            { tag: "player, the note's text started by Space", run: () => {
                const host = openNotesByKeys()
                tabTo(part(host.notes, "noteText"))
                keyClick(Qt.Key_Space)
                const field = part(sheet("noteEditor"), "noteField")
                tryVerify(() => field.activeFocus, patience, "the editor's text takes the keys")
                keyClick("x")
                keyClick(Qt.Key_Escape)
                sheetGone("noteEditor")
                verify(!card(host.page).cardState.hasNote, "Escape saves nothing")
            } },
            { tag: "player, the report sheet's text left by Tab for Envoyer", run: () => {
                const page = play(NewSessionTestBackend.createSession(2, "Classique"))
                settle(page)
                const question = card(page).cardState.questionId
                tabTo(control(card(page), "Signaler", Accessible.Button))
                keyClick(Qt.Key_Return)
                tabLeavesTheText("reportSheet", "reportField", "sendButton", "Proposition C ambigue")
                tryVerify(() => AppTestBackend.requestBodies("POST", "/questions/" + question + "/reportquestion").length === 1,
                          patience, "Envoyer sends the report")
                verify(card(page).cardState.isReported, "the question is reported")
            } },
            { tag: "wizard step 3, a click on Révision far down, then Tab", run: () => {
                const page = openFilters("Pneumologie", ["Pneumonies communautaires"])
                const form = part(page, "filterForm")
                const scrolled = wheelFar(form)
                verify(scrolled > 0, "the form scrolls")
                const revision = control(part(page, "modeRow"), "Révision", Accessible.Button)
                verify(inView(revision, form), "Révision in view")
                mouseClick(revision)
                tryVerify(() => part(page, "modeRow").chosenItem.label === "Révision", patience, "the click chooses Révision")
                compare(shownRings().length, 0, "a click shows no ring")
                keyClick(Qt.Key_Tab)
                waitForAnswers()
                verify(form.contentY >= scrolled - form.height / 2, "the form stays where it was ("
                       + form.contentY + ", was " + scrolled + ")")
                verify(inView(focusedItem(), form), "Tab rings a control in view (" + focusedItem() + ")")
                verifyFocusShown()
            } },
            { tag: "search, the card reached by Tab then clicked shows no ring", run: () => {
                const host = openSearch()
                const frame = tabTo(item => rowOf(host.list, item) !== null)
                const row = rowOf(host.list, frame)
                mouseClick(part(row, "cardText"))
                tryVerify(() => row.state.expanded, patience, "the click opens the card")
                if (host.page.hint.showGestureHint)
                    host.page.hint.dismiss()
                noRing("the clicked card")
            } },
            { tag: "player, the card clicked after Tab shows no ring", run: () => {
                const page = play(NewSessionTestBackend.createSession(2, "Classique"))
                settle(page)
                tabTo(part(card(page), "answerA"))
                const frame = card(page)
                mouseClick(frame, frame.width / 2, 10)
                noRing("the clicked card")
            } },
            { tag: "profile, a click on the page's background after Tab", run: () => {
                const page = open("myProfileMain")
                tabTo(part(page, "settingsEntry"))
                mouseClick(page, page.width - 2, page.height - 2)
                noRing("the page after the click")
            } },
            { tag: "notes, the camera tile after a click on Enregistrer", run: () => {
                const host = notesByKeys()
                const tile = addTileOf(host.notes)
                tabTo(tile)
                click(part(host.notes, "noteText"))
                const editor = sheet("noteEditor")
                keyClick(Qt.Key_X)
                click(part(editor, "saveNoteButton"))
                sheetGone("noteEditor")
                noRing("the notes after Enregistrer")
            } },
            { tag: "player, the drawer opened by a click", run: () => {
                const page = play(NewSessionTestBackend.createSession(6, "Classique"))
                settle(page)
                click(part(page, "questionsButton"))
                tryVerify(() => page.drawer.opened, patience, "the drawer opens")
                noRing("the drawer's current row")
            } },
            { tag: "the paste-code dialog opened by the pointer", run: () => {
                pointerUsed()
                const id = NavigationService.openOverlay("qrc:/Kavro/Core/ui/widgets/form_fields/PasteCodeDialog.qml", { code: "1234" })
                tryVerify(() => findChild(app, "cancelPasteButton") && focusedItem() === findChild(app, "cancelPasteButton"),
                          patience, "Annuler takes the keys")
                noRing("the dialog")
                NavigationService.closeOverlay(id)
            } },
            { tag: "the close-application dialog opened by the pointer", run: () => {
                pointerUsed()
                const id = NavigationService.openOverlay("qrc:/Kavro/Features/NewSession/widgets/CloseAppDialog.qml", {})
                tryVerify(() => focusedItem() && focusedItem().objectName === "cancelButton", patience, "Annuler takes the keys")
                noRing("the dialog")
                NavigationService.closeOverlay(id)
            } },
            { tag: "notes, Escape out of the note menu rings its button", run: () => {
                const id = NewSessionTestBackend.createSession(2, "Classique")
                NewSessionTestBackend.addNoteOnFirstQuestion(id, "Une note")
                const page = play(id)
                settle(page)
                enterOn(control(card(page), "Notes", Accessible.Button))
                const notes = sheet("notesSheet")
                const button = part(notes, "noteMenuButton")
                enterOn(button)
                const menu = part(notes, "noteMenu")
                tryVerify(() => menu.opened, patience, "Enter opens the menu")
                keyClick(Qt.Key_Escape)
                tryVerify(() => !menu.visible, patience, "Escape closes the menu")
                ringedOn(button, "the menu's button")
            } },
            { tag: "player, Escape out of the drawer rings the questions button", run: () => {
                const page = play(NewSessionTestBackend.createSession(6, "Classique"))
                settle(page)
                const button = part(page, "questionsButton")
                enterOn(button)
                tryVerify(() => page.drawer.opened, patience, "Enter opens the drawer")
                keyClick(Qt.Key_Escape)
                tryVerify(() => !page.drawer.visible, patience, "Escape closes the drawer")
                ringedOn(button, "the questions button")
            } },
            { tag: "home, Escape out of the sign-out sheet rings the avatar", run: () => {
                const opened = profileMenuByKeys()
                chooseByKeys(opened.menu, "disconnectEntry")
                tryVerify(() => focusedItem() && focusedItem().objectName === "cancelButton", patience, "the sign-out sheet")
                keyClick(Qt.Key_Escape)
                tryVerify(() => shownPopups().length === 0, patience, "Escape closes the sheet")
                ringedOn(opened.button, "the avatar")
            } },
            { tag: "home, brought by Connexion", run: () => {
                const page = open("login")
                const email = part(page, "email").textField.input
                tryVerify(() => focusedItem() === email, patience, "the e-mail field takes the keys as the page opens")
                for (const character of "demo@kavro.test")
                    keyClick(character)
                tabTo(part(page, "password").textField.input)
                for (const character of AppTestBackend.demoPassword())
                    keyClick(character)
                enterOn(part(page, "loginButton"))
                homeRinged()
            } },
            { tag: "home, brought by quitting a session", run: () => {
                play(NewSessionTestBackend.createSession(1, "Classique"))
                keyClick(Qt.Key_Escape)
                tryVerify(() => focusedItem() && focusedItem().objectName === "cancelButton", patience, "the quit sheet")
                enterOn(findChild(app, "confirmButton"))
                homeRinged()
            } },
            { tag: "previous sessions, brought by the keys", run: () => {
                NewSessionTestBackend.createSession(2, "Classique")
                const home = homeOnTheKeys()
                enterOn(part(home, "previousSessionsTile"))
                const page = waitForRoute("previousSessions")
                const list = part(page, "sessionsList")
                tryVerify(() => list.count > 0 && list.itemAtIndex(0) !== null, patience, "the sessions")
                ringedOn(list.itemAtIndex(0), "the first session")
            } },
            { tag: "lists, brought by the keys, then a list's questions by Consulter", run: () => {
                const home = homeOnTheKeys()
                enterOn(part(home, "myListsTile"))
                const page = waitForRoute("myLists")
                const list = part(page, "listsView")
                tryVerify(() => list.count > 0 && list.itemAtIndex(0) !== null, patience, "the lists")
                const row = part(list.itemAtIndex(0), "listRow")
                ringedOn(row, "the first list")
                enterOn(part(row, "listMenuButton"))
                chooseByKeys(findChild(list.itemAtIndex(0), "listMenu"), "consultEntry")
                const questions = waitForRoute("listQuestions")
                const cards = part(questions, "questionsList")
                tryVerify(() => cards.count > 0 && cards.itemAtIndex(0) !== null, patience, "the list's questions")
                ringedOn(part(cards.itemAtIndex(0), "cardFrame"), "the first question")
            } },
            { tag: "profile and Modifier profil, brought by the keys", run: () => {
                const opened = profileMenuByKeys()
                chooseByKeys(opened.menu, "myProfileEntry")
                const profile = waitForRoute("myProfileMain")
                const modify = part(profile, "modifyInfosEntry")
                ringedOn(modify, "Modifier profil")
                keyClick(Qt.Key_Return)
                const page = waitForRoute("myProfileModifyInfos")
                ringedOn(part(page, "pictureButton"), "the picture")
            } },
            { tag: "intro, brought by signing out", run: () => {
                const opened = profileMenuByKeys()
                chooseByKeys(opened.menu, "disconnectEntry")
                tryVerify(() => focusedItem() && focusedItem().objectName === "cancelButton", patience, "the sign-out sheet")
                enterOn(findChild(app, "confirmButton"))
                const intro = waitForRoute("introScreen")
                ringedOn(part(intro, "signInButton"), "Connexion")
            } },
            { tag: "settings, the switch and the stepper ringed, then Enter on Enregistrer", run: () => {
                const page = open("myProfileSettings")
                const save = part(page, "saveButton")
                tabTo(part(page, "showQuestionTypeSwitch"))
                keyClick(Qt.Key_Space)
                tabTo(part(page, "plusButton"))
                tryVerify(() => save.enabled, patience, "a change to save")
                enterOn(save)
                tryVerify(() => !save.enabled, patience, "Enregistrer is done")
                ringedOn(part(page, "showQuestionTypeSwitch"), "the switch")
            } },
            { tag: "notes, the camera tile's ring stands whole in its strip", run: () => {
                const host = notesByKeys()
                const tile = addTileOf(host.notes)
                tabTo(tile)
                const strip = part(host.notes.contentItem, "photoStrip")
                const ring = shownRings()[0]
                const box = ring.mapToItem(strip, 0, 0)
                verify(box.x >= 0 && box.y >= 0 && box.x + ring.width <= strip.width && box.y + ring.height <= strip.height,
                       "the ring (" + box.x + ", " + box.y + ", " + ring.width + " x " + ring.height + ") inside the strip ("
                       + strip.width + " x " + strip.height + ")")
            } },
            { tag: "lists sheet, the ring of + stands outside its disc", run: () => {
                const page = play(NewSessionTestBackend.createSession(2, "Classique"))
                settle(page)
                enterOn(control(card(page), "Favoris", Accessible.Button))
                const lists = sheet("favoriteListsSheet")
                const button = part(lists, "newListButton")
                tabTo(button)
                const ring = shownRings()[0]
                verify(ring.width > button.width && ring.height > button.height, "the ring around the disc ("
                       + ring.width + " for " + button.width + ")")
            } },
            { tag: "search, the field draws one line", run: () => {
                const page = open("searchByKeyword")
                const field = part(page, "searchField")
                tabTo(field, true)
                verify(!field.background.visible, "the ring without the field's underline")
            } },
            { tag: "profile, the rows answer the arrows", run: () => {
                const page = open("myProfileMain")
                tabTo(part(page, "modifyInfosEntry"))
                keyClick(Qt.Key_Down)
                ringedOn(part(page, "settingsEntry"), "the next row")
                keyClick(Qt.Key_Down)
                ringedOn(part(page, "changePasswordEntry"), "the row after")
                keyClick(Qt.Key_Up)
                ringedOn(part(page, "settingsEntry"), "the row before")
            } },
            { tag: "search, the tap-and-hold hint goes when Tab acts", run: () => {
                const host = openSearch()
                const row = host.list.itemAtIndex(0)
                click(part(row, "cardText"))
                tryVerify(() => host.page.hint.showGestureHint, patience, "the hint shows")
                keyClick(Qt.Key_Tab)
                tryVerify(() => !host.page.hint.showGestureHint, patience, "Tab dismisses the hint")
            } },
            { tag: "about, Enter on a link with no browser shows the error", run: () => {
                const page = open("myProfileAbout")
                const link = part(page, "privacyPolicyLink")
                click(link)
                waitForToast("Une erreur est survenue")
                tabTo(link)
                keyClick(Qt.Key_Return)
                waitForToast("Une erreur est survenue")
            } },
        ]
    }

    function test_theKeysGoWhereTheRuleSays(data) {
        data.run()
        waitForAnswers()
    }

    // The rings of the rows, taken at phone and desktop widths when KAVRO_SCREENSHOT_DIR names a
    // folder.
    function test_screenshots() {
        if (AppTestBackend.screenshotDir() === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        const rows = test_theKeysGoWhereTheRuleSays_data()
        for (const size of [[375, 812], [1280, 800]]) {
            app.width = size[0]
            app.height = size[1]
            for (const row of rows) {
                startAgain()
                row.run()
                shoot(row.tag)
                waitForAnswers()
            }
        }
        app.width = appWidth
        app.height = appHeight
    }
}
