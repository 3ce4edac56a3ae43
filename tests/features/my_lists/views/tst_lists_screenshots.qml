import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.MyLists
import KavroAppTest
import KavroListsTest

// Pictures of each screen, sheet and empty state of the lists, notes and search at phone,
// tablet and desktop sizes, taken only when KAVRO_SCREENSHOT_DIR names a folder (run under Xvfb
// for the real look).
AppTestCase {
    name: "ListsScreenshots"
    firstRoute: "home"

    readonly property string folder: AppTestBackend.screenshotDir()
    property string sizeName

    // The one sheet the navigator has open, if any.
    function topSheet() {
        const overlays = findChild(app.contentItem, "routeStack").overlays
        const ids = Object.keys(overlays)
        return ids.length === 1 ? overlays[ids[0]] : null
    }

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function shoot(picture) {
        wait(700)
        grabImage(app.contentItem).save(folder + "/" + picture + "_" + sizeName + ".png")
    }

    function overlayNamed(objectName) {
        let sheet = null
        tryVerify(() => (sheet = topSheet()) && sheet.objectName === objectName && sheet.opened, patience, objectName)
        return sheet
    }

    function shootAll() {
        let page = open("myLists")
        tryVerify(() => page.viewState.isLoaded, patience)
        shoot("lists_start")
        page.viewState.openCreateSheet()
        overlayNamed("newListSheet")
        shoot("lists_new_sheet")
        keyClick(Qt.Key_Escape)
        const list = ListsTestBackend.addList("cardiologie  ", 12)
        ListsTestBackend.addList("Pneumologie", 0)
        page.viewState.load()
        tryVerify(() => page.viewState.content === ContentState.Items, patience)
        shoot("lists")
        const row = control(page, "Cardiologie")
        click(part(row, "listMenuButton"))
        wait(300)
        shoot("lists_menu")
        keyClick(Qt.Key_Escape)
        page.viewState.openModeSheet(page.controller.lists.get(page.controller.lists.count - 2))
        overlayNamed("sessionModeSheet")
        shoot("lists_mode_sheet")
        keyClick(Qt.Key_Escape)
        page.viewState.openRenameSheet(page.controller.lists.get(page.controller.lists.count - 2))
        overlayNamed("renameListSheet")
        shoot("lists_rename_sheet")
        keyClick(Qt.Key_Escape)
        page.viewState.openDeleteSheet(page.controller.lists.get(page.controller.lists.count - 2))
        overlayNamed("deleteListSheet")
        shoot("lists_delete_sheet")
        keyClick(Qt.Key_Escape)

        page.viewState.openList(page.controller.lists.get(page.controller.lists.count - 2))
        page = waitForRoute("listQuestions")
        tryVerify(() => findChild(page, "cardFrame") !== null, patience)
        shoot("list_questions")
        findChild(page, "cardFrame").toggle()
        tryVerify(() => page.hint.showGestureHint, patience)
        // Once the screen has faded behind the hint.
        tryVerify(() => findChild(page, "tapAndHoldVeil").opacity === 0.7, patience)
        shoot("list_questions_hint")
        mouseClick(page)
        NavigationService.pop()
        waitForRoute("myLists")
        page = currentPage()
        page.viewState.openList(page.controller.lists.get(page.controller.lists.count - 1))
        page = waitForRoute("listQuestions")
        tryVerify(() => page.viewState.content !== ContentState.Loading, patience)
        shoot("list_questions_empty")

        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        page = open("myNotes")
        tryVerify(() => page.viewState.content !== ContentState.Loading, patience)
        shoot("notes_empty")
        ListsTestBackend.addNotes(14)
        page.viewState.load()
        tryVerify(() => findChild(page, "cardFrame") !== null, patience)
        shoot("notes")
        AppTestBackend.setFault("GET", "/questions/hasnote", { status: 500, body: "{\"errorKey\":\"internal_error\"}" })
        page.viewState.load()
        tryVerify(() => page.viewState.hasLoadingError, patience)
        shoot("notes_error")
        AppTestBackend.clearFaults()

        NavigationService.pop()
        waitForRoute("home")
        page = open("searchByKeyword")
        shoot("search_start")
        const field = part(page, "searchField")
        typeInto(field, "ca")
        shoot("search_too_short")
        typeInto(field, "rdiaque")
        tryVerify(() => page.controller.questions.count > 0 && !page.controller.busy, patience)
        shoot("search_results")
        click(part(page, "hiddenChip"))
        tryVerify(() => !page.controller.busy && page.viewState.isHiddenFilter, patience)
        shoot("search_no_result")
        AppTestBackend.setFault("GET", "/questions", { status: 500, body: "{\"errorKey\":\"internal_error\"}" })
        click(part(page, "hiddenChip"))
        tryVerify(() => page.viewState.hasLoadingError, patience)
        shoot("search_error")
        AppTestBackend.clearFaults()
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
    }

    // The focus ring on the lists' rows and menu buttons, the search field, a chip and a result
    // card, with the list scrolled to the focused row.
    function test_focus_data() {
        return test_screens_data()
    }

    function test_focus(data) {
        if (folder === "")
            skip("KAVRO_SCREENSHOT_DIR is not set")
        sizeName = data.tag
        app.width = data.width
        app.height = data.height
        for (let i = 0; i < 16; ++i)
            ListsTestBackend.addList("Liste " + (i + 10), i)
        let page = open("myLists")
        tryVerify(() => page.viewState.content === ContentState.Items, patience)
        keysOn(part(page, "homeButton"))
        tabTo(item => item.objectName === "listRow")
        shoot("focus_list_row")
        keyClick(Qt.Key_Tab)
        shoot("focus_list_menu")
        for (let i = 0; i < 14; ++i)
            keyClick(Qt.Key_Down)
        shoot("focus_list_row_scrolled")

        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        page = open("searchByKeyword")
        const field = part(page, "searchField")
        typeInto(field, "cardiaque")
        tryVerify(() => page.controller.questions.count > 0 && !page.controller.busy, patience)
        shoot("focus_search_field")
        tabTo(part(page, "notesChip"))
        shoot("focus_search_chip")
        tabTo(item => item.objectName === "cardFrame")
        shoot("focus_search_card")
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
    }

    function test_screens_data() {
        return [
            { tag: "phone", width: 375, height: 812 },
            { tag: "tablet", width: 768, height: 1024 },
            { tag: "desktop", width: 1280, height: 800 }
        ]
    }

    function test_screens(data) {
        if (folder === "")
            skip("KAVRO_SCREENSHOT_DIR is not set")
        sizeName = data.tag
        app.width = data.width
        app.height = data.height
        wait(300)
        shootAll()
    }

    // A card with images opened, its answers shown and its note written, scrolled out of view
    // and back, on each of the three card screens: it comes back as it was left.
    function test_cards_back_from_a_scroll_data() {
        return test_screens_data()
    }

    function test_cards_back_from_a_scroll(data) {
        if (folder === "")
            skip("KAVRO_SCREENSHOT_DIR is not set")
        sizeName = data.tag
        app.width = data.width
        app.height = data.height
        const id = ListsTestBackend.addList("Longue", 14)
        ListsTestBackend.addNotes(14)
        const hosts = [
            { route: "listQuestions", list: "questionsList", args: { list: { id: id, name: "Longue", questionTotal: 14, questions: [] } } },
            { route: "myNotes", list: "questionsList", args: {} },
            { route: "searchByKeyword", list: "resultsList", args: {} },
        ]
        for (const host of hosts) {
            NavigationService.pushNamedAndRemoveAll("home")
            waitForRoute("home")
            const page = open(host.route, host.args)
            if (host.route === "searchByKeyword")
                page.viewState.submitted("signes")
            const list = part(page, host.list)
            tryVerify(() => list.visible && list.count >= 10, patience)
            list.positionViewAtIndex(3, ListView.Beginning)
            let card = list.itemAtIndex(3)
            findChild(card, "cardFrame").toggle()
            if (page.hint.showGestureHint)
                page.hint.dismiss()
            tryVerify(() => card.state.areQuestionImagesAlreadyLoaded, patience)
            card.state.longPress()
            list.positionViewAtEnd()
            tryVerify(() => list.itemAtIndex(3) === null, patience)
            list.positionViewAtIndex(3, ListView.Beginning)
            card = list.itemAtIndex(3)
            tryVerify(() => findChild(card, "questionThumbnail0") !== null
                      && findChild(card, "questionThumbnail0").status === Image.Ready, patience)
            shoot("card_back_" + host.route)
        }
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
    }

    // A card whose thumbnail was tapped, back from the viewer, then its notes sheet over it with
    // a photo, on each of the three card screens.
    function test_cards_after_a_thumbnail_and_under_the_notes_data() {
        return test_screens_data()
    }

    function test_cards_after_a_thumbnail_and_under_the_notes(data) {
        if (folder === "")
            skip("KAVRO_SCREENSHOT_DIR is not set")
        sizeName = data.tag
        app.width = data.width
        app.height = data.height
        const id = ListsTestBackend.addList("Longue", 14)
        ListsTestBackend.addNotes(14)
        AppTestBackend.addNotePhoto(1004)
        const hosts = [
            { route: "listQuestions", list: "questionsList", args: { list: { id: id, name: "Longue", questionTotal: 14, questions: [] } } },
            { route: "myNotes", list: "questionsList", args: {} },
            { route: "searchByKeyword", list: "resultsList", args: {} },
        ]
        for (const host of hosts) {
            NavigationService.pushNamedAndRemoveAll("home")
            waitForRoute("home")
            const page = open(host.route, host.args)
            if (host.route === "searchByKeyword")
                page.viewState.submitted("signes")
            const list = part(page, host.list)
            tryVerify(() => list.visible && list.count >= 10, patience)
            list.positionViewAtIndex(3, ListView.Beginning)
            let card = list.itemAtIndex(3)
            click(part(card, "cardText"))
            tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience)
            if (page.hint.showGestureHint)
                page.hint.dismiss()
            tryVerify(() => findChild(card, "questionThumbnail0") !== null
                      && findChild(card, "questionThumbnail0").status === Image.Ready, patience)
            waitForAnswers()
            click(part(card, "questionThumbnail0"))
            const viewer = waitForRoute("questionImagesFullScreen")
            click(part(viewer, "backButton"))
            waitForRoute(host.route)
            // The screen makes its cards again as it comes back, each as it was left.
            tryVerify(() => (card = list.itemAtIndex(3)) !== null && findChild(card, "questionThumbnail0") !== null
                      && findChild(card, "questionThumbnail0").status === Image.Ready, patience)
            shoot("card_after_thumbnail_" + host.route)
            click(part(card, "notesButton"))
            const notes = overlayNamed("notesSheet")
            tryVerify(() => findChild(notes.contentItem, "photoTile0") !== null
                      && findChild(notes.contentItem, "photoTile0").status === Image.Ready, patience)
            shoot("notes_over_card_" + host.route)
            notes.close()
            tryVerify(() => !notes.visible, patience)
        }
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
    }

    // The notes scrolled down by the wheel, a card opened, then its note deleted from its sheet:
    // the card leaves and the cards above it stay where they were.
    function test_notes_after_a_question_left_data() {
        return test_screens_data()
    }

    function test_notes_after_a_question_left(data) {
        if (folder === "")
            skip("KAVRO_SCREENSHOT_DIR is not set")
        sizeName = data.tag
        app.width = data.width
        app.height = data.height
        ListsTestBackend.addNotes(25)
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        const page = open("myNotes")
        const list = part(page, "questionsList")
        tryVerify(() => list.visible && list.count >= 10, patience)
        for (let step = 0; step < 7; ++step)
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
        tryVerify(() => !list.moving, patience)
        // The first card whose top is in view.
        let row = list.indexAt(list.width / 2, list.contentY + 1) + 1
        let card = list.itemAtIndex(row)
        findChild(card, "cardFrame").toggle()
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience)
        if (page.hint.showGestureHint)
            page.hint.dismiss()
        shoot("notes_scrolled_before_leaving")
        click(part(card, "notesButton"))
        const notes = overlayNamed("notesSheet")
        tryVerify(() => !part(notes.contentItem, "notesSpinner").visible, patience)
        click(part(notes, "noteMenuButton"))
        tryVerify(() => part(notes, "noteMenu").opened, patience)
        click(part(notes, "deleteTextItem"))
        const count = list.count
        const confirm = sheetNamed("deleteNoteSheet")
        click(part(confirm.contentItem, "confirmButton"))
        tryVerify(() => list.count === count - 1, patience, "the question leaves")
        if (notes.opened)
            notes.close()
        tryVerify(() => !notes.visible && !confirm.visible, patience, "the sheets are gone")
        shoot("notes_scrolled_after_leaving")
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
    }
}
