import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.MyLists
import KavroAppTest
import KavroListsTest

// The lists, list questions, notes and search screens over the real root view, signed in as the
// demo account.
AppTestCase {
    id: testCase

    name: "ListsScreens"
    firstRoute: "home"

    // The one sheet the navigator has open, if any.
    function topSheet() {
        const overlays = findChild(app.contentItem, "routeStack").overlays
        const ids = Object.keys(overlays)
        return ids.length === 1 ? overlays[ids[0]] : null
    }

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function openLists() {
        const page = open("myLists")
        tryVerify(() => page.viewState.content !== ContentState.Loading && page.viewState.isLoaded, patience, "the lists load")
        return page
    }

    // The row's menu entry "Démarrer Session" opens the sheet for the row's list.
    function openModeSheetOf(page, row) {
        page.viewState.openModeSheet(page.controller.lists.get(row))
        let sheet = null
        tryVerify(() => (sheet = topSheet()) && sheet.objectName === "sessionModeSheet" && sheet.opened, patience,
                  "the mode sheet opens")
        return sheet
    }

    function startBodies() {
        return AppTestBackend.requestBodies("POST", "/sessions/startfromlist")
    }

    function test_modeSheetStartsOneSessionWhateverIsTapped() {
        ListsTestBackend.addList("Cardio", 3)
        const page = openLists()
        const sheet = openModeSheetOf(page, page.controller.lists.count - 1)
        AppTestBackend.holdAnswers("POST", "/sessions/startfromlist")
        const classique = part(sheet.contentItem, "modeClassique")
        const revision = part(sheet.contentItem, "modeRevision")
        click(classique)
        click(classique)
        click(revision)
        tryVerify(() => part(classique, "modeSpinner").visible, patience, "the started row's spinner")
        verify(!part(revision, "modeSpinner").visible)
        AppTestBackend.releaseAnswers()
        waitForRoute("newSessionStarted")
        compare(startBodies().length, 1)
        compare(JSON.parse(startBodies()[0]).mode, "Classique")
        compare(NavigationService.depth, 2, "the player opens right above the first route")
    }

    function test_aStartAnsweredAfterTheSheetWasDismissedOpensNothing() {
        ListsTestBackend.addList("Cardio", 3)
        const page = openLists()
        const sheet = openModeSheetOf(page, page.controller.lists.count - 1)
        AppTestBackend.holdAnswers("POST", "/sessions/startfromlist")
        click(part(sheet.contentItem, "modeRevision"))
        tryVerify(() => startBodies().length === 1, patience)
        // The sheet counts as dismissed from the first frame of its exit, not once it has slid
        // out: an answer that lands while it slides out starts nothing either.
        let closedWhileShown = false
        sheet.flags.changed.connect(() => {
            if (sheet.flags.closed && sheet.visible)
                closedWhileShown = true
        })
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible, patience)
        verify(closedWhileShown, "dismissed as soon as it starts to leave")
        AppTestBackend.releaseAnswers()  // the late answer
        waitForAnswers()
        compare(NavigationService.currentRouteName, "myLists")
    }

    function test_anEmptyListOffersNoStart() {
        ListsTestBackend.addList("Vide", 0)
        const page = openLists()
        const row = control(page, "Vide")
        click(part(row, "listMenuButton"))
        const entry = findChild(row, "startSessionEntry")
        tryVerify(() => entry.visible, patience)
        verify(!entry.enabled)
        keyClick(Qt.Key_Escape)
    }

    function cardFrame(page) {
        let frame = null
        tryVerify(() => (frame = findChild(page, "cardFrame")) !== null, patience, "a card")
        return frame
    }

    function questionCountOf(lists, id) {
        for (let row = 0; row < lists.count; ++row) {
            if (lists.get(row).id === id)
                return lists.get(row).questions.length
        }
        return -1
    }

    // Back from a list's questions, the lists screen shows what the cards changed there.
    function test_backFromAListTheRowsShowTheCardsChanges() {
        const id = ListsTestBackend.addList("Cardio", 2)
        let page = openLists()
        let row = -1
        for (let i = 0; i < page.controller.lists.count; ++i) {
            if (page.controller.lists.get(i).id === id)
                row = i
        }
        verify(row >= 0, "the new list is shown")
        compare(page.controller.lists.get(row).questions.length, 2)

        page.viewState.openList(page.controller.lists.get(row))
        const questions = waitForRoute("listQuestions")
        cardFrame(questions).toggle()
        const favorites = part(questions, "favoritesButton")
        tryVerify(() => favorites.visible, patience, "the card opens")
        const listLoads = AppTestBackend.requestCountOf("GET", "/lists")
        favorites.activated()  // the gesture hint may be over the card
        let sheet = null
        tryVerify(() => (sheet = findChild(app, "favoriteListsSheet")) && sheet.opened, patience, "the lists sheet opens")
        // Its rows are made again when the lists it asks for as it opens come in.
        tryVerify(() => AppTestBackend.requestCountOf("GET", "/lists") > listLoads, patience, "the sheet asks for the lists")
        waitForAnswers()
        let held = null
        tryVerify(() => (held = controlsNamed(sheet.contentItem, "Cardio, contient la question")).length === 1, patience,
                  "the list's row shows that it holds the question")
        click(held[0])
        const tools = QuestionExpansionTileController.tools
        tryVerify(() => questionCountOf(tools.lists, id) === 1, patience, "the question leaves the list")
        compare(tools.lists, page.controller.lists, "the card and the screen show one store's lists")
        if (sheet.opened)
            sheet.close()
        tryVerify(() => !sheet.visible, patience, "the sheet closes")

        NavigationService.pop()
        page = waitForRoute("myLists")
        tryVerify(() => page.controller.lists.count > row && page.controller.lists.get(row).questions.length === 1,
                  patience, "the row follows the card's change")
    }

    function test_aCardsFailedListsLoadLeavesTheRowsOfTheListsScreen_data() {
        return [
            { tag: "server error", fault: { status: 500, body: '{"errorKey":"internal_error"}' } },
            // Held far past the call's time limit, made one second for the test.
            { tag: "time-out", fault: { delayMs: 3600000 }, callDelay: 1 },
            { tag: "lost connection", fault: { dropConnection: true } },
        ]
    }

    // Back from a list's questions in which a card's lists sheet failed to load the lists, the
    // lists screen shows the rows it showed: never a blank area.
    function test_aCardsFailedListsLoadLeavesTheRowsOfTheListsScreen(data) {
        while (ListsTestBackend.listCount() < 3)
            ListsTestBackend.addList("Liste " + ListsTestBackend.listCount(), 2)
        compare(ListsTestBackend.listCount(), 3)
        let page = openLists()
        compare(page.controller.lists.count, 3)
        const names = []
        for (let row = 0; row < 3; ++row)
            names.push(page.controller.lists.get(row).name)

        page.viewState.openList(page.controller.lists.get(0))
        const questions = waitForRoute("listQuestions")
        cardFrame(questions).toggle()
        const favorites = part(questions, "favoritesButton")
        tryVerify(() => favorites.visible, patience, "the card opens")
        AppTestBackend.setFault("GET", "/lists", data.fault)
        if (data.callDelay)
            AppConstants.networkCallDelay = data.callDelay
        const listLoads = AppTestBackend.requestCountOf("GET", "/lists")
        favorites.activated()
        let sheet = null
        tryVerify(() => (sheet = findChild(app, "favoriteListsSheet")) && sheet.opened, patience, "the lists sheet opens")
        tryVerify(() => AppTestBackend.requestCountOf("GET", "/lists") > listLoads, patience, "the sheet asks for the lists")
        const sheetError = part(sheet.contentItem, "listsError")
        tryVerify(() => sheetError.visible, patience, "the sheet shows the failed load")
        AppTestBackend.clearFaults()
        sheet.close()
        tryVerify(() => !sheet.visible, patience, "the sheet closes")

        NavigationService.pop()
        page = waitForRoute("myLists")
        compare(page.viewState.content, ContentState.Items)
        const list = part(page, "listsView")
        tryVerify(() => list.visible && list.count === 3, patience, "the three rows")
        for (let row = 0; row < 3; ++row) {
            const shown = list.itemAtIndex(row)
            verify(shown && shown.visible, "row " + row + " is shown")
            compare(shown.displayName.toLowerCase(), names[row].trim().toLowerCase())
        }
        verify(findChild(page, "emptyState") === null || !findChild(page, "emptyState").visible, "no empty state")
        verify(part(page, "newListButton").visible)
        waitForAnswers()
        compare(page.controller.lists.count, 3, "nothing took them away afterwards")
    }

    // A list longer than the screen: Tab walks the rows and their menu buttons, each with its
    // ring, and the list scrolls to each; the arrows go on down to the last row; Return opens it.
    function test_theKeyboardWalksALongListWhichFollowsIt() {
        for (let i = 0; i < 16; ++i)
            ListsTestBackend.addList("Liste " + (i + 10), 1)
        const page = openLists()
        const list = part(page, "listsView")
        tryVerify(() => list.contentHeight > list.height + 200, patience, "more lists than the screen holds")
        keysOn(part(page, "homeButton"))
        tabTo(item => item.objectName === "listRow")
        compare(list.currentIndex, 0)
        // Tab goes row, menu button, next row...: each stop is scrolled into view, and each row
        // it reaches becomes the list's current one.
        let rowsReached = 1
        while (rowsReached < 12) {
            const before = focusedItem()
            keyClick(Qt.Key_Tab)
            tryVerify(() => focusedItem() !== before, patience, "Tab moves on from " + before)
            verifyFocusShown()
            verify(["listRow", "listMenuButton"].indexOf(focusedItem().objectName) >= 0, "Tab stays in the list")
            tryVerify(() => inView(focusedItem(), list), patience, focusedItem().objectName + " is scrolled into view")
            if (focusedItem().objectName === "listRow") {
                ++rowsReached
                compare(list.currentItem, focusedItem().parent, "the row Tab reached is the current one")
            }
        }
        verify(list.contentY > list.originY, "Tab has scrolled the list")

        // The arrows go on from there down to the last row.
        for (let row = list.currentIndex + 1; row < list.count; ++row) {
            const before = focusedItem()
            keyClick(Qt.Key_Down)
            tryVerify(() => focusedItem() !== before, patience, "Down moves to row " + row)
            compare(focusedItem().objectName, "listRow")
            verifyFocusShown()
            compare(list.currentIndex, row)
            tryVerify(() => inView(focusedItem(), list), patience, "row " + row + " is scrolled into view")
        }
        compare(focusedItem(), findChild(list.itemAtIndex(list.count - 1), "listRow"), "the last row has the keys")
        keyClick(Qt.Key_Return)
        waitForRoute("listQuestions")
    }

    function test_theHintShowsOnceAcrossTheScreens() {
        ListsTestBackend.addNotes(3)
        let page = open("myNotes")
        cardFrame(page).toggle()
        tryVerify(() => page.hint.showGestureHint, patience, "the hint on the first expansion")
        click(page)
        tryVerify(() => !page.hint.showGestureHint, patience)
        tryVerify(() => AppTestBackend.storedValue("isGestureAlreadySeen") === "1", patience)

        // Another question screen in this run.
        const list = ListsTestBackend.addList("Cardio", 2)
        NavigationService.pop()
        waitForRoute("home")
        page = open("listQuestions", { list: { id: list, name: "Cardio", questionTotal: 2, questions: [] } })
        cardFrame(page).toggle()
        waitForAnswers()
        verify(!page.hint.showGestureHint)

    }

    function test_theHintDimsTheScreensBackgroundWithTheScreen_data() {
        return [{ tag: "list questions", route: "listQuestions" }, { tag: "notes", route: "myNotes" },
                { tag: "search", route: "searchByKeyword" }]
    }

    // While the tap-and-hold hint shows, the whole screen, its background included, is drawn at
    // 30 % over the backdrop; once the hint goes, the background is the screen's again.
    function test_theHintDimsTheScreensBackgroundWithTheScreen(data) {
        ListsTestBackend.forgetHandGestureForTheRun()
        const list = ListsTestBackend.addList("Cardio", 3)
        ListsTestBackend.addNotes(3)
        const page = open(data.route, data.route === "listQuestions"
                          ? { list: { id: list, name: "Cardio", questionTotal: 3, questions: [] } } : {})
        if (data.route === "searchByKeyword")
            page.viewState.submitted("signes")
        cardFrame(page).toggle()
        tryVerify(() => page.hint.showGestureHint, patience, "the hint shows")
        // Left of the cards, half-way down: only the background is drawn there.
        const backgroundAt = () => grabImage(page).pixel(2, Math.round(page.height / 2))
        const near = (colour, red, green, blue) => Math.abs(colour.r - red) <= 0.015
                     && Math.abs(colour.g - green) <= 0.015 && Math.abs(colour.b - blue) <= 0.015
        const light = Theme.scaffoldBackground
        const dark = Theme.hintBackdrop
        const dimmed = (light, dark) => 0.3 * light + 0.7 * dark
        tryVerify(() => near(backgroundAt(), dimmed(light.r, dark.r), dimmed(light.g, dark.g), dimmed(light.b, dark.b)),
                  patience, "the background at 30 %: " + backgroundAt())
        click(page)
        tryVerify(() => !page.hint.showGestureHint, patience)
        tryVerify(() => near(backgroundAt(), light.r, light.g, light.b), patience, "the background back: " + backgroundAt())
    }

    function listOf(page, id) {
        for (let i = 0; i < page.controller.lists.count; ++i) {
            if (page.controller.lists.get(i).id === id)
                return page.controller.lists.get(i)
        }
        return null
    }

    function sheetNamed(objectName) {
        let sheet = null
        tryVerify(() => (sheet = topSheet()) && sheet.objectName === objectName && sheet.opened, patience, objectName)
        return sheet
    }

    function submitName(sheet, text) {
        const field = part(sheet.contentItem, "listNameField")
        field.clear()
        if (text !== "")
            typeInto(field, text)
        click(part(sheet.contentItem, "saveListButton"))
    }

    function test_theNameSheetsRefuseABlankNameShowATakenOneAndSendTheNameTrimmed_data() {
        return [
            { tag: "create", sheet: "newListSheet", method: "POST", key: "name" },
            { tag: "rename", sheet: "renameListSheet", method: "PUT", key: "newName" },
        ]
    }

    function test_theNameSheetsRefuseABlankNameShowATakenOneAndSendTheNameTrimmed(data) {
        ListsTestBackend.addList("Cardio", 1)
        const renamed = ListsTestBackend.addList("Pneumo", 1)
        const page = openLists()
        const before = ListsTestBackend.listCount()
        let path = "/lists"
        if (data.tag === "create") {
            page.viewState.openCreateSheet()
        } else {
            page.viewState.openRenameSheet(listOf(page, renamed))
            path = "/lists/" + renamed + "/renamelist"
        }
        const sheet = sheetNamed(data.sheet)
        const errorLine = part(sheet.contentItem, "nameErrorLine")
        const sent = () => AppTestBackend.requestBodies(data.method, path)

        submitName(sheet, "   ")
        tryCompare(errorLine, "text", "* Champ obligatoire", patience)
        verify(errorLine.visible)
        compare(sent().length, 0, "nothing sent")

        submitName(sheet, "  cardio ")
        tryCompare(errorLine, "text", "Ce nom existe déjà", patience)
        compare(sent().length, 1)
        compare(JSON.parse(sent()[0])[data.key], "cardio", "sent trimmed")
        verify(sheet.opened, "the sheet stays with the name")

        submitName(sheet, "  Nephrologie  ")
        tryVerify(() => !sheet.visible, patience, "the sheet closes")
        compare(JSON.parse(sent()[1])[data.key], "Nephrologie")
        control(page, "Nephrologie")
        compare(ListsTestBackend.listCount(), data.tag === "create" ? before + 1 : before)
    }

    function test_theDeleteSheetDeletesOnlyOnConfirmation() {
        ListsTestBackend.addList("Cardio", 1)
        const doomed = ListsTestBackend.addList("Pneumo", 1)
        const page = openLists()
        const before = ListsTestBackend.listCount()

        page.viewState.openDeleteSheet(listOf(page, doomed))
        let sheet = sheetNamed("deleteListSheet")
        click(part(sheet.contentItem, "cancelButton"))
        tryVerify(() => !sheet.visible, patience)
        compare(ListsTestBackend.listCount(), before)
        control(page, "Pneumo")

        page.viewState.openDeleteSheet(listOf(page, doomed))
        sheet = sheetNamed("deleteListSheet")
        click(part(sheet.contentItem, "confirmButton"))
        tryVerify(() => !sheet.visible, patience)
        tryVerify(() => ToastService.visible && ToastService.message === "Liste supprimée avec succès", patience)
        compare(ListsTestBackend.listCount(), before - 1)
        tryVerify(() => controlsNamed(page, "Pneumo").length === 0, patience, "the row leaves")
        verify(listOf(page, doomed) === null)
    }
}
