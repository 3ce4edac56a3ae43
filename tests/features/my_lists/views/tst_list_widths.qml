import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.MyLists
import Kavro.Features.SearchByKeyword
import KavroAppTest
import KavroListsTest

// On wide windows the lists and the question-card lists (a list's questions, the notes, the
// search results) keep a readable, centred column, and "Nouvelle liste" stays at its bottom
// right; narrower windows keep the whole width.
AppTestCase {
    name: "ListWidths"
    firstRoute: "home"

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function cleanup() {
        app.width = appWidth
        app.height = appHeight
    }

    function expectCentred(item, page, width) {
        tryVerify(() => Math.abs(item.width - width) < 0.5, patience, item + " is " + item.width + " wide, not " + width)
        fuzzyCompare(item.mapToItem(page, 0, 0).x, (page.width - width) / 2, 0.5)
    }

    function test_listsKeepAReadableCentredColumn_data() {
        return [{ tag: "phone", width: 375 }, { tag: "tablet", width: 768 }, { tag: "desktop", width: 1280 },
                { tag: "wide desktop", width: 1920 }]
    }

    function test_listsKeepAReadableCentredColumn(data) {
        app.width = data.width
        app.height = 800
        tryCompare(SizeConfigExtension, "screenWidth", data.width)
        const sz = SizeConfigExtension.context
        const column = data.width >= 1000 ? 760 : data.width
        const list = ListsTestBackend.addList("Largeurs", 2)
        ListsTestBackend.addNotes(2)

        const lists = open("myLists")
        tryVerify(() => lists.viewState.content === ContentState.Items, patience, "the lists")
        expectCentred(part(lists, "listsView"), lists, column)
        const plus = part(lists, "newListButton")
        tryVerify(() => plus.visible, patience, "the + button")
        fuzzyCompare(plus.mapToItem(lists, plus.width, 0).x, (lists.width + column) / 2 - sz.setWidth(20), 0.5)
        NavigationService.pop()
        waitForRoute("home")

        const questions = open("listQuestions", { list: { id: list, name: "Largeurs", questionTotal: 2, questions: [] } })
        tryVerify(() => part(questions, "questionsList").visible, patience, "the list's questions")
        expectCentred(part(questions, "questionsList"), questions, column)
        NavigationService.pop()
        waitForRoute("home")

        const notes = open("myNotes")
        tryVerify(() => part(notes, "questionsList").visible, patience, "the notes")
        expectCentred(part(notes, "questionsList"), notes, column)
        NavigationService.pop()
        waitForRoute("home")

        const search = open("searchByKeyword")
        typeInto(part(search, "searchField"), "coeur")
        tryVerify(() => search.viewState.content === ContentState.Items, patience, "the results")
        expectCentred(part(search, "resultsList"), search, column)
        NavigationService.pop()
        waitForRoute("home")
    }

    // The one sheet the navigator has open, if any.
    function topSheet() {
        const overlays = findChild(app.contentItem, "routeStack").overlays
        const ids = Object.keys(overlays)
        return ids.length === 1 ? overlays[ids[0]] : null
    }

    function test_theModeSheetKeepsItsTitleInsideAndItsRowsUnderIt_data() {
        return [{ tag: "phone", width: 375 }, { tag: "tablet", width: 768 }, { tag: "desktop", width: 1280 }]
    }

    // The mode sheet's question stays whole inside the sheet, and its two rows start where it
    // starts.
    function test_theModeSheetKeepsItsTitleInsideAndItsRowsUnderIt(data) {
        app.width = data.width
        app.height = 800
        tryCompare(SizeConfigExtension, "screenWidth", data.width)
        ListsTestBackend.addList("Modes", 3)
        const page = open("myLists")
        tryVerify(() => page.viewState.content === ContentState.Items, patience, "the lists")
        page.viewState.openModeSheet(page.controller.lists.get(page.controller.lists.count - 1))
        let sheet = null
        tryVerify(() => (sheet = topSheet()) && sheet.objectName === "sessionModeSheet" && sheet.opened, patience,
                  "the mode sheet opens")
        const title = part(sheet.contentItem, "modeSheetTitle")
        const margin = SizeConfigExtension.context.setWidth(Theme.spaceL)
        verify(title.contentWidth <= title.width + 0.5,
               "the title takes " + title.contentWidth + " of its " + title.width)
        const titleLeft = title.mapToItem(sheet.contentItem, 0, 0).x
        fuzzyCompare(titleLeft, margin, 0.5)
        verify(titleLeft + title.contentWidth <= sheet.width - margin + 0.5, "the title ends inside the sheet")
        for (const name of ["modeClassique", "modeRevision"]) {
            const row = part(sheet.contentItem, name)
            fuzzyCompare(row.contentItem.mapToItem(sheet.contentItem, 0, 0).x, titleLeft, 0.5)
        }
        sheet.close()
        tryVerify(() => !sheet.visible, patience)
        NavigationService.pop()
        waitForRoute("home")
    }

    function test_theSearchIconLeadsRecherche_data() {
        return [{ tag: "phone", width: 375 }, { tag: "tablet", width: 768 }, { tag: "desktop", width: 1280 }]
    }

    // The empty search field shows its icon right before "Recherche", on the text's line, however
    // wide the window.
    function test_theSearchIconLeadsRecherche(data) {
        app.width = data.width
        app.height = 800
        tryCompare(SizeConfigExtension, "screenWidth", data.width)
        const page = open("searchByKeyword")
        const field = part(page, "searchField")
        const icon = part(page, "searchIcon")
        verify(field.text === "" && icon.visible)
        const gap = field.leftPadding - (icon.x + icon.width)
        verify(gap > 0 && gap <= icon.width, "the icon ends " + gap + " before the placeholder")
        const line = field.cursorRectangle.y + field.cursorRectangle.height / 2
        verify(Math.abs(icon.y + icon.height / 2 - line) <= 1.5,
               "the icon's middle " + (icon.y + icon.height / 2) + " is off the text's line " + line)
        NavigationService.pop()
        waitForRoute("home")
    }

    function test_aRowsMenuOpensRightBelowItsButton_data() {
        return [{ tag: "phone", width: 375 }, { tag: "tablet", width: 768 }, { tag: "desktop", width: 1280 }]
    }

    // A row's menu opens below its three-dot button, its right edge under the button's, without
    // covering the button.
    function test_aRowsMenuOpensRightBelowItsButton(data) {
        app.width = data.width
        app.height = 800
        tryCompare(SizeConfigExtension, "screenWidth", data.width)
        ListsTestBackend.addList("Menu", 2)
        const page = open("myLists")
        tryVerify(() => page.viewState.content === ContentState.Items, patience, "the lists")
        const row = control(page, "Menu")
        const button = part(row, "listMenuButton")
        click(button)
        const menu = part(row, "listMenu")
        tryVerify(() => menu.opened, patience, "the menu opens")
        const corner = button.mapToItem(row, button.width, button.height)
        fuzzyCompare(menu.y, corner.y, 0.5)
        fuzzyCompare(menu.x + menu.width, corner.x, 0.5)
        menu.close()
        tryVerify(() => !menu.visible, patience)
        NavigationService.pop()
        waitForRoute("home")
    }
}
