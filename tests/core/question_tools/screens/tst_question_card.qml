import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroCardTest

// The question card and its tools against the local back-end, step by step, with the
// back-end's state checked after each step.
CardTestCase {
    name: "QuestionCard"

    function chooseMenuEntry(card, index) {
        click(part(card, "cardMenuButton"))
        const menu = part(card, "cardMenu")
        tryVerify(() => menu.opened, patience)
        click(menu.itemAt(index))
        tryVerify(() => !menu.visible, patience)
    }

    function type(text) {
        for (const character of text)
            keyClick(character)
    }

    function test_a_whole_walk_through_the_tools() {
        const card = showCard(1008)
        compare(part(card, "cardHeader").text, "<b>Cardiologie</b> &gt; " + CardTestBackend.question(1008).course + " (EX 2021)")

        // Open it: the images' names load, then their thumbnails.
        expand(card)
        tryVerify(() => card.state.questionImages.length === 3, patience)
        tryVerify(() => findChild(card, "questionThumbnail1") !== null, patience)
        tryVerify(() => part(card, "questionThumbnail0").status === Image.Ready, patience)

        // Hide, then show again.
        chooseMenuEntry(card, 1)
        let s = sheet("hideShowSheet")
        click(part(s, "confirmButton"))
        sheetGone("hideShowSheet")
        verify(card.state.isHidden)
        verify(CardTestBackend.isHidden(1008))
        compare(part(card, "hideQuestionItem").text, "Rendre visible")
        chooseMenuEntry(card, 1)
        s = sheet("hideShowSheet")
        compare(part(s, "confirmButton").text, "Afficher")
        click(part(s, "confirmButton"))
        sheetGone("hideShowSheet")
        verify(!CardTestBackend.isHidden(1008))
        compare(part(card, "hideQuestionItem").text, "Cacher la question")

        // Report: an empty text is refused, a text is sent trimmed.
        click(part(card, "reportButton"))
        s = sheet("reportSheet")
        click(part(s, "sendButton"))
        tryCompare(part(s, "errorLine"), "text", "* Champ obligatoire", patience)
        compare(CardTestBackend.report(1008), "")
        click(part(s, "reportField"))
        type("  Proposition C ambigue  ")
        click(part(s, "sendButton"))
        sheetGone("reportSheet")
        compare(CardTestBackend.report(1008), "Proposition C ambigue")
        verify(card.state.isReported)
        click(part(card, "reportButton"))
        waitForToast("Cette question est déjà signalée")

        // Custom answer: D then A, saved as "AD"; the tab shows.
        chooseMenuEntry(card, 0)
        s = sheet("customAnswerEditor")
        compare(part(s, "typeLabel").text, "QCM")
        click(delegate(part(s, "letterRows"), "letterRowD"))
        compare(part(s, "typeLabel").text, "QCS")
        click(delegate(part(s, "letterRows"), "letterRowA"))
        compare(part(s, "typeLabel").text, "QCM")
        click(part(s, "saveButton"))
        sheetGone("customAnswerEditor")
        compare(CardTestBackend.customAnswer(1008), "AD")
        verify(part(card, "modifiedTab").visible)

        // A note: the placeholder opens the editor.
        click(part(card, "notesButton"))
        s = sheet("notesSheet")
        tryVerify(() => part(s, "noteText").visible, patience)
        compare(part(s, "noteText").text, "Saisissez votre text...")
        click(part(s, "noteText"))
        let editor = sheet("noteEditor")
        click(part(editor, "noteField"))
        type("Retenir les deux signes")
        click(part(editor, "saveNoteButton"))
        sheetGone("noteEditor")
        compare(CardTestBackend.note(1008), "Retenir les deux signes")
        tryCompare(part(s, "noteText"), "text", "Retenir les deux signes", patience)

        // A photo through the desktop dialog's stand-in.
        CardTestBackend.chooseFile(CardTestBackend.writeJpeg("cliche.jpg", 1600, 1200))
        click(delegate(part(s, "photoStrip"), "addPhotoTile"))
        let source = sheet("photoSourceSheet")
        verify(!delegate(part(source, "sourceRows"), "cameraRow").enabled)
        click(delegate(part(source, "sourceRows"), "galleryRow"))
        // The source sheet's modal veil takes clicks until the sheet has left.
        sheetGone("photoSourceSheet")
        tryVerify(() => CardTestBackend.photoIds(1008).length === 1, patience)
        tryVerify(() => delegate(part(s, "photoStrip"), "photoTile0", true) !== null, patience)
        verify(card.state.hasAttachments)

        // Full screen, zoomed (swiping is then locked), deleted.
        click(delegate(part(s, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        const page = part(viewer, "page0")
        tryVerify(() => page.status === Image.Ready, patience)
        page.forceActiveFocus()
        keyClick(Qt.Key_Plus)
        tryVerify(() => viewer.viewer.scaleState === ScaleState.ZoomedIn, patience)
        verify(!part(viewer, "pager").interactive)
        keyClick(Qt.Key_0)
        tryVerify(() => part(viewer, "pager").interactive, patience)
        click(part(viewer, "deleteButton"))
        const confirm = sheet("deleteAttachmentSheet")
        click(part(confirm, "deleteButton"))
        sheetGone("deleteAttachmentSheet")
        waitForToast("Attachement supprimé avec succès")
        compare(CardTestBackend.photoIds(1008).length, 0)
        verify(part(viewer, "emptyText").visible)
        compare(viewer.viewer.pageIndex, 0)
        verify(!part(viewer, "deleteButton").enabled)
        keyClick(Qt.Key_Escape)
        waitForRoute(firstRoute)
        tryVerify(() => !card.state.hasAttachments, patience)
        // The note keeps its text, so the notes sheet comes back.
        s = sheet("notesSheet")
        s.close()
        sheetGone("notesSheet")

        // The card may have closed under the notes sheet as it stepped aside for the viewer.
        if (!card.state.expanded)
            expand(card)
        // A new list, then the question in it.
        click(part(card, "favoritesButton"))
        s = sheet("favoriteListsSheet")
        tryVerify(() => part(s, "listRows").count === 2, patience)
        click(part(s, "newListButton"))
        const newList = sheet("newListSheet")
        type("Revisions finales")
        click(part(newList, "addListButton"))
        sheetGone("newListSheet")
        tryVerify(() => part(s, "listRows").count === 3, patience)
        compare(CardTestBackend.listNames()[2], "Revisions finales")
        compare(card.state.listesFavorisCount, 0)
        verify(!delegate(part(s, "listRows"), "listRow2").holds)
        click(delegate(part(s, "listRows"), "listRow2"))
        tryVerify(() => CardTestBackend.listsHolding(1008).indexOf("Revisions finales") >= 0, patience)
        tryVerify(() => delegate(part(s, "listRows"), "listRow2").holds, patience)
        tryCompare(card.state, "listesFavorisCount", 1, patience)
        s.close()
        sheetGone("favoriteListsSheet")
        verify(part(card, "favoritesButton").active)
    }

    function test_a_late_answer_after_the_sheet_closed_changes_nothing() {
        const card = showCard(1002)
        expand(card)
        AppTestBackend.holdAnswers("POST", "/questions/1002/reportquestion")
        click(part(card, "reportButton"))
        const s = sheet("reportSheet")
        type("Erreur")
        click(part(s, "sendButton"))
        tryVerify(() => s.flags.busy, patience)
        keyClick(Qt.Key_Escape)
        sheetGone("reportSheet")
        AppTestBackend.releaseAnswers()
        tryVerify(() => CardTestBackend.report(1002) === "Erreur", patience)
        waitForAnswers()
        verify(!card.state.isReported)
        verify(!card.state.serverError)
        compare(NavigationService.currentRouteName, firstRoute)

        // The same for hiding.
        AppTestBackend.holdAnswers("POST", "/questions/1002/hidequestion")
        chooseMenuEntry(card, 1)
        const hide = sheet("hideShowSheet")
        click(part(hide, "confirmButton"))
        tryVerify(() => hide.flags.busy, patience)
        keyClick(Qt.Key_Escape)
        sheetGone("hideShowSheet")
        AppTestBackend.releaseAnswers()
        tryVerify(() => CardTestBackend.isHidden(1002), patience)
        waitForAnswers()
        verify(!card.state.isHidden)
        verify(!ToastService.visible || ToastService.message === "")
    }

    function test_a_sign_in_expiry_answered_to_a_closed_sheet_leaves_the_screen() {
        const card = showCard(1002)
        expand(card)
        AppTestBackend.holdAnswers("PUT", "/notes", { status: 401, body: "{\"errorKey\":\"invalid_token\"}" })
        click(part(card, "notesButton"))
        const notes = sheet("notesSheet")
        tryVerify(() => part(notes, "noteText").visible, patience)
        click(part(notes, "noteText"))
        const editor = sheet("noteEditor")
        type("Texte")
        click(part(editor, "saveNoteButton"))
        tryVerify(() => editor.flags.busy, patience)
        keyClick(Qt.Key_Escape)
        sheetGone("noteEditor")
        AppTestBackend.releaseAnswers()
        // The expiry dialog comes up over the notes sheet, which stays where it was.
        tryVerify(() => AppTestBackend.storedValue("token") === "", patience)
        compare(NavigationService.currentRouteName, firstRoute)
        verify(notes.opened)
    }

    function test_image_names_that_come_back_empty_stop_the_placeholder() {
        AppTestBackend.setFault("GET", "/questions/1004/imagesnames", { status: 200, body: "[]" })
        const card = showCard(1004)
        expand(card)
        tryVerify(() => part(card, "imagesError").visible, patience)
        verify(!part(card, "imagesShimmer").visible)
        compare(part(card, "imagesError").text, "Une erreur est survenue lors du chargement des images")
    }

    function test_thumbnails_shown_again_need_no_request() {
        const card = showCard(1004)
        expand(card)
        tryVerify(() => findChild(card, "questionThumbnail0") !== null
                  && part(card, "questionThumbnail0").status === Image.Ready, patience)
        compare(CardTestBackend.getCount("/questions/1004/imagethumbnail/schema_1004.jpg"), 1)
        const again = showCard(1004)
        expand(again)
        tryVerify(() => findChild(again, "questionThumbnail0") !== null
                  && part(again, "questionThumbnail0").status === Image.Ready, patience)
        compare(CardTestBackend.getCount("/questions/1004/imagethumbnail/schema_1004.jpg"), 1)
    }

    function holdOn(item) {
        mousePress(item)
        wait(1000)  // the press and hold itself
        mouseRelease(item)
    }

    function test_long_press_reveals_the_answers_only_on_an_open_card() {
        const card = showCard(1012)
        holdOn(part(card, "cardText"))
        verify(!card.state.showAnswers)
        verify(!card.state.expanded)
        expand(card)
        holdOn(part(card, "cardText"))
        tryVerify(() => card.state.showAnswers, patience)
        verify(part(card, "answerC").marked)
        verify(!part(card, "answerA").marked)
    }

    function test_the_only_photo_deleted_leaves_the_viewer_empty_on_page_zero() {
        const card = showCard(1001)
        CardTestBackend.addPhoto(1001)
        expand(card)
        click(part(card, "notesButton"))
        const s = sheet("notesSheet")
        tryVerify(() => delegate(part(s, "photoStrip"), "photoTile0", true) !== null, patience)
        click(delegate(part(s, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        click(part(viewer, "deleteButton"))
        click(part(sheet("deleteAttachmentSheet"), "deleteButton"))
        tryVerify(() => part(viewer, "emptyText").visible, patience)
        compare(viewer.viewer.pageIndex, 0)
        verify(delegate(part(viewer, "thumbnailStrip"), "addPhotoTile"))
    }
}
