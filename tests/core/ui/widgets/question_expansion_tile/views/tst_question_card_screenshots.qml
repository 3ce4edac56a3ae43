import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroCardTest

// Pictures of the card, each sheet and the viewers at phone, tablet and desktop sizes, taken
// only when KAVRO_SCREENSHOT_DIR names a folder (run under Xvfb for the real look).
CardTestCase {
    name: "QuestionCardScreenshots"

    readonly property string folder: AppTestBackend.screenshotDir()
    property string sizeName

    function shoot(picture) {
        wait(700)
        // The window's root item: the pages, the popups and the toast.
        grabImage(app.contentItem.parent).save(folder + "/card_" + picture + "_" + sizeName + ".png")
    }

    function closeSheet(s) {
        s.close()
        tryVerify(() => !s.visible, patience)
    }

    function shootAll() {
        // Every picture fetched anew: the viewers show their progress at each size.
        const revision = NetworkImages.revision
        CardTestBackend.forgetImages()
        tryVerify(() => NetworkImages.revision !== revision, patience)
        CardTestBackend.addPhoto(1008)
        const card = showCard(1008, { searchKeyword: "signe" })
        shoot("collapsed")
        expand(card)
        tryVerify(() => findChild(card, "questionThumbnail0") !== null, patience)
        card.state.longPress()
        shoot("expanded")

        click(part(card, "cardMenuButton"))
        const menu = part(card, "cardMenu")
        tryVerify(() => menu.opened, patience)
        shoot("menu")
        click(menu.itemAt(1))
        let s = sheet("hideShowSheet")
        shoot("hide_sheet")
        closeSheet(s)

        click(part(card, "reportButton"))
        s = sheet("reportSheet")
        click(part(s, "sendButton"))
        shoot("report_sheet_error")
        closeSheet(s)

        card.state.chooseMenuEntry(CardMenuAction.EditAnswers)
        s = sheet("customAnswerEditor")
        click(delegate(part(s, "letterRows"), "letterRowC"))
        shoot("answer_editor")
        closeSheet(s)

        click(part(card, "notesButton"))
        s = sheet("notesSheet")
        tryVerify(() => delegate(part(s, "photoStrip"), "photoTile0", true) !== null, patience)
        shoot("notes_sheet")
        // The note's menu, its entries disabled while the question has no note.
        click(part(s, "noteMenuButton"))
        const noteMenu = part(s, "noteMenu")
        tryVerify(() => noteMenu.opened, patience)
        shoot("note_menu_disabled")
        noteMenu.close()
        tryVerify(() => !noteMenu.visible, patience)
        mouseClick(part(s, "noteText"))
        let editor = sheet("noteEditor")
        click(part(editor, "saveNoteButton"))
        shoot("note_editor_error")
        closeSheet(editor)
        click(delegate(part(s, "photoStrip"), "addPhotoTile"))
        let source = sheet("photoSourceSheet")
        shoot("photo_source")
        closeSheet(source)
        // The photo viewer over the notes sheet, its photo still coming (size known), then shown.
        const photoId = CardTestBackend.photoIds(1008)[0]
        AppTestBackend.setFault("GET", "/notes/attachments/" + photoId, { delayMs: 4000, times: 1 })
        click(delegate(part(s, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        // Told again until the fetch has begun (its start tells nothing has come yet).
        tryVerify(() => {
            CardTestBackend.reportImageProgress(viewer.pageAddresses[0], 42000, 100000)
            return CardTestBackend.getCount("/notes/attachments/" + photoId) === 1 && part(viewer, "loadingProgress").visible
        }, patience)
        shoot("photo_viewer_progress")
        tryVerify(() => part(viewer, "page0").status === Image.Ready, patience)
        shoot("photo_viewer")
        click(part(viewer, "deleteButton"))
        sheet("deleteAttachmentSheet")
        shoot("photo_delete")
        NavigationService.pop()
        NavigationService.pop()
        waitForRoute(firstRoute)
        // The notes sheet under the viewer is there again as it was.
        verify(s.opened)
        shoot("notes_sheet_after_viewer")
        // A toast over the open sheet.
        ToastService.showToast("Attachement supprimé avec succès", ToastGravity.Center, 5000)
        shoot("toast_over_sheet")
        ToastService.hide()
        closeSheet(sheet("notesSheet"))

        // The card may have closed under the notes sheet as it stepped aside for the viewer.
        if (!card.state.expanded)
            expand(card)
        click(part(card, "favoritesButton"))
        s = sheet("favoriteListsSheet")
        tryVerify(() => part(s, "listRows").count === 2, patience)
        shoot("lists_sheet")
        click(part(s, "newListButton"))
        sheet("newListSheet")
        shoot("new_list_sheet")
        NavigationService.pop()
        closeSheet(s)

        // The question's images, opened on the second, its picture still coming (no size known).
        // (The back-end's faults take paths decoded, its request log keeps them as sent.)
        const pictureName = card.state.questionImages[1]
        const picturePath = "/questions/1008/imageperview/" + encodeURIComponent(pictureName)
        AppTestBackend.setFault("GET", "/questions/1008/imageperview/" + pictureName, { delayMs: 4000, times: 1 })
        card.state.openImages(1)
        const images = waitForRoute("questionImagesFullScreen")
        tryVerify(() => {
            CardTestBackend.reportImageProgress(images.pageAddresses[1], 30000, -1)
            return CardTestBackend.getCount(picturePath) === 1
                   && part(part(images, "page1"), "loadingProgress").visible
        }, patience)
        shoot("images_viewer_progress")
        tryVerify(() => part(images, "page1").status === Image.Ready, patience)
        shoot("images_viewer")
        NavigationService.pop()
        waitForRoute(firstRoute)

        // A long note, collapsed then expanded: the link follows the text on its last line.
        let longNote = ""
        for (let i = 1; i <= 20; ++i)
            longNote += "Point " + i + " : revoir la physiopathologie et les signes cliniques associés.\n"
        const noted = showCard(1006, { cardQuestion: CardTestBackend.question(1006, longNote) })
        expand(noted)
        click(part(noted, "notesButton"))
        s = sheet("notesSheet")
        tryVerify(() => part(s, "noteText").hasLink, patience)
        shoot("notes_sheet_long_note")
        part(part(s, "noteText"), "expandLink").forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryVerify(() => !s.noteCollapsed, patience)
        shoot("notes_sheet_long_note_expanded")
        closeSheet(s)
    }

    // The favourite-lists sheet opened from the keyboard: the ring on the row that takes the
    // keys, then on "+".
    function test_focus_in_the_lists_sheet() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [1280, 800]]) {
            AppTestBackend.reset()
            prepare()
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            NavigationService.pushNamedAndRemoveAll(firstRoute)
            waitForRoute(firstRoute)
            const card = showCard(1008)
            expand(card)
            keysOn(part(card, "cardFrame"))
            tabTo(control(part(card, "favoritesButton"), "Favoris", Accessible.Button))
            keyClick(Qt.Key_Return)
            const s = sheet("favoriteListsSheet")
            const rows = part(s, "listRows")
            tryVerify(() => rows.count === 2 && rows.itemAtIndex(0).activeFocus, patience,
                      "the first row takes the keys, not " + focusedItem() + " in " + (focusedItem() ? focusedItem().parent : null))
            keyClick(Qt.Key_Down)
            tryVerify(() => rows.itemAtIndex(1).activeFocus && shownRings().length === 1, patience)
            shoot("lists_sheet_focus_row")
            tabTo(part(s, "newListButton"))
            shoot("lists_sheet_focus_new_list")
            closeSheet(s)
        }
    }

    // The lists sheet of a user without lists, and the note's menu of a question without note
    // (its entries disabled), which reaches past the sheet's edge on a wide window.
    function test_empty_lists_and_the_note_menu() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [1280, 800]]) {
            AppTestBackend.reset()
            prepare()
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            NavigationService.pushNamedAndRemoveAll(firstRoute)
            waitForRoute(firstRoute)
            AppTestBackend.setFault("GET", "/lists", { status: 200, body: "[]" })
            const card = showCard(1006, { cardQuestion: CardTestBackend.question(1006, "") })
            expand(card)
            click(part(card, "favoritesButton"))
            let s = sheet("favoriteListsSheet")
            tryVerify(() => part(s, "noLists").visible, patience)
            shoot("lists_sheet_empty")
            closeSheet(s)
            AppTestBackend.clearFaults()
            click(part(card, "notesButton"))
            s = sheet("notesSheet")
            click(part(s, "noteMenuButton"))
            const menu = part(s, "noteMenu")
            tryVerify(() => menu.opened, patience)
            const entry = part(s, "deleteTextItem")
            mouseClick(entry, entry.width - 4, entry.height / 2)
            shoot("note_menu_disabled_clicked")
            menu.close()
            tryVerify(() => !menu.visible, patience)
            closeSheet(s)
        }
    }

    function test_screens() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [768, 1024], [1280, 800]]) {
            AppTestBackend.reset()
            prepare()
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            NavigationService.pushNamedAndRemoveAll(firstRoute)
            waitForRoute(firstRoute)
            shootAll()
        }
    }
}
