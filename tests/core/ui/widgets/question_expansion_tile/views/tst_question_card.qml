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
        AppTestBackend.chooseFile(AppTestBackend.writeJpeg("cliche.jpg", 1600, 1200))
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
        click(part(confirm, "confirmButton"))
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

        // Under the notes sheet and the viewer, the card stayed open.
        verify(card.state.expanded)
        // The viewer's layer takes the clicks until it has faded out.
        tryVerify(() => shownPopups().every(shown => shown.indexOf("toast") >= 0 || shown.indexOf("snackbar") >= 0),
                  patience, "the viewer's layer is gone: " + shownPopups())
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

    // What the back-end stored shows on the card, even when its sheet closed before the answer;
    // only the sheet's own reactions (its toast, its closing) are skipped.
    function test_a_late_answer_after_the_sheet_closed_still_lands_on_the_card() {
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
        tryVerify(() => card.state.isReported, patience)
        verify(part(card, "reportButton").active)
        const errorLine = findChild(app, "errorLine")
        verify(!errorLine || !errorLine.visible, "no error line left")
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
        tryVerify(() => card.state.isHidden, patience)
        compare(part(card, "hideQuestionItem").text, "Rendre visible")
        verify(!ToastService.visible || ToastService.message === "")

        // And for a note: "modifier" then starts from the text the back-end holds.
        AppTestBackend.holdAnswers("PUT", "/notes")
        click(part(card, "notesButton"))
        const notes = sheet("notesSheet")
        tryVerify(() => part(notes, "noteText").visible, patience)
        mouseClick(part(notes, "noteText"))
        const editor = sheet("noteEditor")
        type("Nouveau texte")
        click(part(editor, "saveNoteButton"))
        tryVerify(() => editor.flags.busy, patience)
        keyClick(Qt.Key_Escape)
        sheetGone("noteEditor")
        AppTestBackend.releaseAnswers()
        tryVerify(() => card.state.hasNote && card.state.note === "Nouveau texte", patience)
        tryCompare(part(notes, "noteText"), "text", "Nouveau texte", patience)
        click(part(notes, "noteMenuButton"))
        const menu = part(notes, "noteMenu")
        tryVerify(() => menu.opened, patience)
        click(menu.itemAt(0))
        const modifying = sheet("noteEditor")
        compare(part(modifying, "noteField").text, "Nouveau texte")
        modifying.close()
        sheetGone("noteEditor")
    }

    function test_a_sign_in_expiry_answered_to_a_closed_sheet_leaves_the_screen() {
        const card = showCard(1002)
        expand(card)
        AppTestBackend.holdAnswers("PUT", "/notes", { status: 401, body: "{\"errorKey\":\"invalid_token\"}" })
        click(part(card, "notesButton"))
        const notes = sheet("notesSheet")
        verify(waitFor(() => part(notes, "noteText").visible),
               "the notes sheet shows no note: " + (part(notes, "notesError").visible ? "error " + part(notes, "notesError").message
                                                   : part(notes, "notesSpinner").visible ? "still loading" : "nothing")
               + ", " + appStatus())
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

    function test_image_names_that_do_not_come_leave_the_placeholder_data() {
        return [
            { tag: "an empty answer", fault: { status: 200, body: "[]" }, toast: "" },
            { tag: "a failure", fault: { status: 500, body: "{\"errorKey\":\"internal_error\"}" },
              toast: "Une erreur est survenue lors du chargement des images" },
        ]
    }

    function test_image_names_that_do_not_come_leave_the_placeholder(data) {
        AppTestBackend.setFault("GET", "/questions/1004/imagesnames", data.fault)
        const card = showCard(1004)
        expand(card)
        tryVerify(() => CardTestBackend.getCount("/questions/1004/imagesnames") === 1, patience)
        if (data.toast !== "")
            waitForToast(data.toast)
        tryVerify(() => card.state.question.hasPictures && !card.state.areQuestionImagesAlreadyLoaded, patience)
        verify(part(card, "imagesShimmer").visible)
        verify(!part(card, "questionImages").visible)
    }

    // The image row (the thumbnails, or the shimmer while their names load) lies inside the
    // card's side padding, as the propositions do, with its own padding on top of it.
    // The card casts a soft shadow, 3 to the right and blurred over 9: it tints the page just
    // outside the card on every side, more on the right, and fades out a dozen pixels away.
    function test_the_card_casts_a_soft_shadow_data() {
        return [
            { tag: "left", dx: -2, dy: 0, tinted: true },
            { tag: "top", dx: 0, dy: -2, tinted: true },
            { tag: "right", dx: 6, dy: 0, tinted: true },
            { tag: "bottom", dx: 0, dy: 2, tinted: true },
            { tag: "far below", dx: 0, dy: 20, tinted: false },
        ]
    }

    function test_the_card_casts_a_soft_shadow(data) {
        const card = showCard(1008)
        waitForLayout(card)
        const box = part(card, "cardBox")
        const topLeft = box.mapToItem(hostPage, 0, 0)
        const x = data.dx < 0 ? topLeft.x + data.dx : data.dx > 0 ? topLeft.x + box.width - 1 + data.dx : topLeft.x + box.width / 2
        const y = data.dy < 0 ? topLeft.y + data.dy : data.dy > 0 ? topLeft.y + box.height - 1 + data.dy : topLeft.y + box.height / 2
        const picture = grabImage(hostPage)
        const colour = picture.pixel(Math.round(x), Math.round(y))
        compare(!Qt.colorEqual(colour, Theme.scaffoldBackground), data.tinted,
                "the page at " + x + "," + y + ": " + colour)
    }

    // While the note's photos load, the notes sheet's spinner stands in the middle of the body,
    // below the title row.
    function test_the_notes_spinner_is_centred_in_the_body() {
        const card = showCard(1008)
        expand(card)
        AppTestBackend.holdAnswers("GET", "/notes/1008/attachments")
        click(part(card, "notesButton"))
        // Not sheet(): it waits for the answers, the held one too.
        let notes = null
        tryVerify(() => (notes = findChild(app, "notesSheet")) !== null && notes.opened, patience)
        const spinner = part(notes, "notesSpinner")
        tryVerify(() => spinner.visible, patience)
        const button = part(notes, "noteMenuButton")
        const bodyTop = () => button.mapToItem(notes.contentItem, 0, button.height).y
        const bodyBottom = () => notes.contentItem.height - notes.bottomSpace - notes.keyboardHeight
        const centre = () => spinner.mapToItem(notes.contentItem, 0, spinner.height / 2).y
        // Once laid out.
        tryVerify(() => Math.abs(centre() - (bodyTop() + bodyBottom()) / 2) < SizeConfigExtension.context.setHeight(Theme.spaceS) + 1,
                  patience, "the spinner's middle at " + centre() + ", the body from " + bodyTop() + " to " + bodyBottom())
        AppTestBackend.releaseAnswers()
        tryVerify(() => !spinner.visible, patience)
        notes.close()
        sheetGone("notesSheet")
    }

    // The lists sheet's "+" is a round button of 56 by 56: its disc fills the button.
    function test_the_new_list_button_is_a_disc_of_56() {
        const card = showCard(1008)
        expand(card)
        click(part(card, "favoritesButton"))
        const s = sheet("favoriteListsSheet")
        const button = part(s, "newListButton")
        compare(button.width, 56)
        compare(button.height, 56)
        compare(button.background.width, 56, "the disc's width")
        compare(button.background.height, 56, "the disc's height")
        s.close()
        sheetGone("favoriteListsSheet")
    }

    // The note editor's cursor is a thin line in 0xFF616060, 28 high, centred on its line.
    function test_the_note_editor_has_its_thin_cursor() {
        const card = showCard(1008)
        expand(card)
        const notes = openNotes(card, 0)
        tryVerify(() => part(notes, "noteText").visible, patience)
        click(part(notes, "noteText"))
        const editor = sheet("noteEditor")
        const field = part(editor, "noteField")
        tryVerify(() => field.activeFocus, patience)
        type("Texte")
        const caret = part(editor, "noteCursor")
        tryVerify(() => caret.parent.visible, patience, "the cursor shows while the field takes the keys")
        verify(Qt.colorEqual(caret.color, Theme.noteCursor), "the cursor's colour " + caret.color)
        compare(caret.width, 0.5, "the cursor's width")
        compare(caret.height, SizeConfigExtension.context.setHeight(28), "the cursor's height")
        const line = field.cursorRectangle
        const middle = caret.mapToItem(field, 0, caret.height / 2).y
        fuzzyCompare(middle, line.y + line.height / 2, 1, "the cursor's middle on its line's")
        editor.close()
        sheetGone("noteEditor")
        notes.close()
        sheetGone("notesSheet")
    }

    // The new list's name field shows its hint "Nom de la liste" in 0xFFD0DBE7 at size 20 while
    // it is empty, over a text typed at size 16.
    function test_the_new_list_field_shows_its_hint_at_its_size() {
        const card = showCard(1008)
        expand(card)
        click(part(card, "favoritesButton"))
        const s = sheet("favoriteListsSheet")
        click(part(s, "newListButton"))
        const newList = sheet("newListSheet")
        const sz = SizeConfigExtension.context
        const hint = part(newList, "newListHint")
        const field = part(newList, "newListField")
        verify(hint.visible, "the hint shows on the empty field")
        compare(hint.text, "Nom de la liste")
        compare(hint.font.pixelSize, sz.setSp(20), "the hint's size")
        verify(Qt.colorEqual(hint.color, Theme.placeholderText), "the hint's colour " + hint.color)
        compare(field.font.pixelSize, sz.setSp(16), "the text's size")
        type("Revisions")
        verify(!hint.visible, "the hint goes with the first letter")
        NavigationService.pop()
        sheetGone("newListSheet")
        s.close()
        sheetGone("favoriteListsSheet")
    }

    // The header keeps 6 below its chevron, closed and open; the body, with the 4 below it,
    // opens under that and ends the card.
    function test_the_frame_keeps_its_gaps_closed_and_open() {
        const card = showCard(1008)
        waitForLayout(card)
        const sz = SizeConfigExtension.context
        const box = part(card, "cardBox")
        const chevron = part(card, "expandChevron")
        const body = part(card, "cardBody")
        const chevronBottom = () => chevron.mapToItem(box, 0, chevron.height).y
        fuzzyCompare(box.height - chevronBottom(), sz.setHeight(6), 0.5, "closed: below the chevron")
        expand(card)
        const bodyTop = body.mapToItem(box, 0, 0).y
        fuzzyCompare(bodyTop - chevronBottom(), sz.setHeight(6), 0.5, "open: between the chevron and the body")
        fuzzyCompare(box.height - bodyTop, body.height, 0.5, "open: the body ends the card")
        const content = body.children[0]
        fuzzyCompare(body.height - content.height, sz.setHeight(4), 0.5, "open: the gap below the body's content")
    }

    function test_the_image_row_is_inset_as_the_propositions_are_data() {
        return [
            { tag: "thumbnails", fault: null, tile: "questionThumbnail0" },
            { tag: "shimmer", fault: { status: 200, body: "[]" }, tile: "shimmerTile0" },
        ]
    }

    function test_the_image_row_is_inset_as_the_propositions_are(data) {
        if (data.fault)
            AppTestBackend.setFault("GET", "/questions/1008/imagesnames", data.fault)
        const card = showCard(1008)
        expand(card)
        tryVerify(() => CardTestBackend.getCount("/questions/1008/imagesnames") === 1, patience)
        tryVerify(() => findChild(card, data.tile) !== null && findChild(card, data.tile).visible, patience)
        waitForLayout(part(card, "cardBody"))
        const sz = SizeConfigExtension.context
        const ownPadding = sz.isDesktopSize ? 6 : sz.setWidth(8)
        const answer = part(card, "answerA").mapToItem(card, 0, 0)
        const tile = part(card, data.tile).mapToItem(card, 0, 0)
        fuzzyCompare(tile.x - answer.x, ownPadding, 0.5, "the first tile's inset from the propositions")
    }

    // A proposition shows no frame of its own until the answers mark it: its letter box is then
    // filled green and its text framed in green; the other rows stay clear.
    function test_only_marked_propositions_are_framed_data() {
        return [
            { tag: "hidden answers", reveal: false, letter: "A", marked: false },
            { tag: "shown, a right letter", reveal: true, letter: "A", marked: true },
            { tag: "shown, another letter", reveal: true, letter: "C", marked: false },
        ]
    }

    function test_only_marked_propositions_are_framed(data) {
        const card = showCard(1008)
        expand(card)
        if (data.reveal)
            card.state.longPress()
        const row = part(card, "answer" + data.letter)
        tryCompare(row, "marked", data.marked)
        const box = part(row, "letterBox")
        const frame = part(row, "propositionFrame")
        // Past the 300 ms colour change.
        tryVerify(() => Qt.colorEqual(box.color, data.marked ? Theme.success : "transparent"), patience,
                  "the letter box's fill " + box.color)
        tryVerify(() => Qt.colorEqual(frame.border.color, data.marked ? Theme.success : "transparent"), patience,
                  "the frame's border " + frame.border.color)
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

    // A picture that cannot be had (none at its address, or no picture in the answer) leaves its
    // tile on its placeholder, and nothing is printed: any QML warning fails the test.
    function test_a_picture_that_cannot_be_had_leaves_the_placeholder_quietly_data() {
        const missing = { status: 404, body: "{\"errorKey\":\"not_found\"}" }
        const notAPicture = { status: 200, body: "<html></html>" }
        return [
            { tag: "thumbnail not found", photo: false, answer: missing },
            { tag: "thumbnail not a picture", photo: false, answer: notAPicture },
            { tag: "note photo not found", photo: true, answer: missing },
            { tag: "note photo not a picture", photo: true, answer: notAPicture },
        ]
    }

    function test_a_picture_that_cannot_be_had_leaves_the_placeholder_quietly(data) {
        // Nothing kept from an earlier test: the picture is asked of the back-end.
        const revision = NetworkImages.revision
        CardTestBackend.forgetImages()
        tryVerify(() => NetworkImages.revision !== revision, patience)
        const photoId = data.photo ? CardTestBackend.addPhoto(1004) : 0
        const path = data.photo ? "/notes/attachments/" + photoId + "/preview"
                                : "/questions/1004/imagethumbnail/schema_1004.jpg"
        AppTestBackend.setFault("GET", path, data.answer)
        const card = showCard(1004)
        expand(card)
        let tile = null
        if (data.photo) {
            const s = openNotes(card, 1)
            tile = delegate(part(s, "photoStrip"), "photoTile0")
        } else {
            tryVerify(() => (tile = findChild(card, "questionThumbnail0")) !== null, patience)
        }
        tryVerify(() => CardTestBackend.getCount(path) >= 1, patience)
        waitForAnswers()
        tryVerify(() => !tile.loading, patience)
        // The picture is never handed a source that fails: no error, no print.
        compare(tile.status, Image.Null)
        compare(part(tile, "placeholder").opacity, 1)
        compare(part(tile, "placeholder").visible, data.photo)
        compare(tile.color, data.photo ? Theme.surface : Theme.placeholderFill)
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
        click(part(sheet("deleteAttachmentSheet"), "confirmButton"))
        tryVerify(() => part(viewer, "emptyText").visible, patience)
        compare(viewer.viewer.pageIndex, 0)
        verify(delegate(part(viewer, "thumbnailStrip"), "addPhotoTile"))
    }

    // Opens the notes sheet of an open card and waits for its photos.
    function openNotes(card, photos) {
        click(part(card, "notesButton"))
        const s = sheet("notesSheet")
        if (photos > 0)
            tryVerify(() => delegate(part(s, "photoStrip"), "photoTile" + (photos - 1), true) !== null, patience)
        return s
    }

    // The viewer shows page `index` in full, still.
    function verifyShowsPage(viewer, index) {
        const pager = part(viewer, "pager")
        tryVerify(() => viewer.viewer.pageIndex === index, patience,
                  "page " + viewer.viewer.pageIndex + " shown, " + index + " wanted (pager at " + pager.currentIndex + ")")
        compare(pager.currentIndex, index)
        tryVerify(() => !pager.moving && Math.abs(pager.contentX - pager.originX - index * pager.width) < 1, patience,
                  "page " + index + " in view (contentX " + pager.contentX + ")")
    }

    function test_the_images_viewer_opens_on_the_image_tapped() {
        const card = showCard(1008)
        expand(card)
        tryVerify(() => card.state.questionImages.length === 3, patience)
        tryVerify(() => findChild(card, "questionThumbnail2") !== null
                  && part(card, "questionThumbnail2").status === Image.Ready, patience)
        click(part(card, "questionThumbnail2"))
        const viewer = waitForRoute("questionImagesFullScreen")
        verifyShowsPage(viewer, 2)
    }

    function test_the_photo_viewer_opens_on_the_photo_tapped() {
        for (let i = 0; i < 3; ++i)
            CardTestBackend.addPhoto(1008)
        const card = showCard(1008)
        expand(card)
        const notes = openNotes(card, 3)
        click(delegate(part(notes, "photoStrip"), "photoTile1"))
        const viewer = waitForRoute("attachmentFullScreen")
        verifyShowsPage(viewer, 1)
    }

    // The photo strip of the notes sheet opens where it was left at the last opening of that
    // card's sheet; another card's sheet starts at its first photo.
    function test_the_notes_photo_strip_opens_where_it_was_left() {
        for (let i = 0; i < 8; ++i) {
            CardTestBackend.addPhoto(1007)
            CardTestBackend.addPhoto(1009)
        }
        const card = showCard(1007)
        expand(card)
        let notes = openNotes(card, 8)
        let strip = part(notes, "photoStrip")
        compare(strip.contentX - strip.originX, 0)
        waitForLayout(strip)
        mouseDrag(strip, strip.width - 20, strip.height / 2, -200, 0)
        tryVerify(() => !strip.moving && strip.contentX - strip.originX > 100, patience, "scrolled")
        const left = strip.contentX - strip.originX
        notes.close()
        sheetGone("notesSheet")

        notes = openNotes(card, 8)
        strip = part(notes, "photoStrip")
        tryVerify(() => Math.abs(strip.contentX - strip.originX - left) < 0.5, patience,
                  "back at " + left + " (at " + (strip.contentX - strip.originX) + ")")
        notes.close()
        sheetGone("notesSheet")

        const other = showCard(1009)
        expand(other)
        notes = openNotes(other, 8)
        strip = part(notes, "photoStrip")
        waitForAnswers()
        compare(strip.contentX - strip.originX, 0)
    }

    function test_a_photo_coming_shows_its_progress_with_or_without_a_known_size() {
        const id = CardTestBackend.addPhoto(1005)
        const card = showCard(1005)
        expand(card)
        const notes = openNotes(card, 1)
        AppTestBackend.holdAnswers("GET", "/notes/attachments/" + id)
        click(delegate(part(notes, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        const page = part(viewer, "page0")
        const progress = part(page, "loadingProgress")
        // Before any byte: "Chargement".
        tryVerify(() => page.status === Image.Loading && CardTestBackend.getCount("/notes/attachments/" + id) === 1, patience)
        verify(part(page, "loadingText").visible)
        verify(!progress.visible)
        // A size announced: the part received.
        CardTestBackend.reportImageProgress(page.address, 42000, 100000)
        tryVerify(() => progress.visible, patience)
        verify(!part(page, "loadingText").visible)
        verify(part(progress, "progressArc").visible)
        verify(!part(progress, "progressSpinner").visible)
        fuzzyCompare(progress.value, 0.42, 1e-9)
        // No size (a chunked answer): turning, without a value.
        CardTestBackend.reportImageProgress(page.address, 60000, -1)
        tryVerify(() => part(progress, "progressSpinner").visible, patience)
        verify(!part(progress, "progressArc").visible)
        // Then the photo.
        AppTestBackend.releaseAnswers()
        tryVerify(() => page.status === Image.Ready, patience)
        verify(!progress.visible && !part(page, "loadingText").visible)
    }

    // A photo that cannot be had says so in the viewer, and prints nothing.
    function test_a_photo_that_cannot_be_had_says_so_and_prints_nothing() {
        // A photo of an earlier test may have had the same id: none is kept.
        const revision = NetworkImages.revision
        AppTestBackend.forgetPictures()
        tryVerify(() => NetworkImages.revision !== revision, patience)
        const id = CardTestBackend.addPhoto(1005)
        const card = showCard(1005)
        expand(card)
        const notes = openNotes(card, 1)
        AppTestBackend.setFault("GET", "/notes/attachments/" + id, { status: 404, body: '{"errorKey":"not_found"}' })
        click(delegate(part(notes, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        const page = part(viewer, "page0")
        tryVerify(() => page.status === Image.Error, patience)
        verify(part(page, "unavailable").visible)
        verify(!part(page, "loadingText").visible)
        verify(!part(page, "loadingProgress").visible)
        verify(AppTestBackend.requestCountOf("GET", "/notes/attachments/" + id) >= 1, "the photo was asked for")
    }

    function test_a_tap_on_the_picture_flips_the_bars() {
        CardTestBackend.addPhoto(1002)
        const card = showCard(1002)
        expand(card)
        const notes = openNotes(card, 1)
        click(delegate(part(notes, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        const page = part(viewer, "page0")
        tryVerify(() => page.status === Image.Ready, patience)
        verify(part(viewer, "thumbnailStrip").visible)
        mouseClick(page)
        tryVerify(() => !viewer.viewer.showBars, patience)
        verify(!part(viewer, "thumbnailStrip").visible)
        verify(!part(viewer, "backButton").visible)
        // One tap, one flip.
        waitForAnswers()
        verify(!viewer.viewer.showBars)
        mouseClick(page)
        tryVerify(() => viewer.viewer.showBars, patience)
        verify(part(viewer, "thumbnailStrip").visible)
    }

    function test_the_mouse_wheel_zooms_around_the_pointer() {
        CardTestBackend.addPhoto(1002)
        CardTestBackend.addPhoto(1002)
        const card = showCard(1002)
        expand(card)
        const notes = openNotes(card, 2)
        click(delegate(part(notes, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        const page = part(viewer, "page0")
        const picture = page.picture
        tryVerify(() => page.status === Image.Ready, patience)
        // The share of the picture under a point of the page.
        const shareAt = (x, y) => {
            const p = picture.mapFromItem(page, x, y)
            return { u: p.x / picture.width, v: p.y / picture.height }
        }
        const pointer = { x: page.width * 0.3, y: page.height * 0.45 }
        // From the fitted picture on, notch after notch: in, in, then out.
        for (const notch of [120, 120, 120, 120, 120, 120, 120, 120, 120, -120]) {
            const before = shareAt(pointer.x, pointer.y)
            const zoom = page.zoom
            mouseWheel(page, pointer.x, pointer.y, 0, notch)
            tryVerify(() => Math.abs(page.zoom - zoom * Math.pow(1.15, notch / 120)) < 1e-6, patience, "zoom " + page.zoom)
            const after = shareAt(pointer.x, pointer.y)
            // Where the picture overflows the page, its point under the pointer stays there.
            if (picture.width > page.width)
                verify(Math.abs(after.u - before.u) * picture.width < 1.5, "u " + before.u + " " + after.u)
            if (picture.height > page.height)
                verify(Math.abs(after.v - before.v) * picture.height < 1.5, "v " + before.v + " " + after.v)
        }
        verify(page.zoom > 3)
        // Zoomed in, the wheel still zooms: the page stays, and swiping is locked.
        compare(viewer.viewer.pageIndex, 0)
        verify(!part(viewer, "pager").interactive)
    }

    function test_the_last_photo_deleted_shows_the_one_before_and_is_never_fetched_again() {
        const ids = []
        for (let i = 0; i < 3; ++i)
            ids.push(CardTestBackend.addPhoto(1003))
        const card = showCard(1003)
        expand(card)
        const notes = openNotes(card, 3)
        click(delegate(part(notes, "photoStrip"), "photoTile2"))
        const viewer = waitForRoute("attachmentFullScreen")
        verifyShowsPage(viewer, 2)
        tryVerify(() => part(viewer, "page2").status === Image.Ready, patience)
        // The strip's previews may still be on their way: what is counted next comes after the
        // deletion only.
        waitForAnswers()
        const deleted = "/notes/attachments/" + ids[2]
        const fetched = CardTestBackend.getCount(deleted)
        const previews = CardTestBackend.getCount(deleted + "/preview")
        click(part(viewer, "deleteButton"))
        click(part(sheet("deleteAttachmentSheet"), "confirmButton"))
        sheetGone("deleteAttachmentSheet")
        waitForToast("Attachement supprimé avec succès")
        verifyShowsPage(viewer, 1)
        compare(CardTestBackend.photoIds(1003).length, 2)
        tryVerify(() => part(viewer, "page1").status === Image.Ready, patience)
        waitForAnswers()
        compare(CardTestBackend.getCount(deleted), fetched)
        compare(CardTestBackend.getCount(deleted + "/preview"), previews)
        // Back under the viewer, the notes sheet shows the two photos left, still nothing of it.
        keyClick(Qt.Key_Escape)
        waitForRoute(firstRoute)
        verify(notes.opened)
        tryVerify(() => delegate(part(notes, "photoStrip"), "photoTile2", true) === null, patience)
        waitForAnswers()
        compare(CardTestBackend.getCount(deleted + "/preview"), previews)
    }

    function test_the_notes_sheet_stays_under_the_photo_viewer_as_it_was() {
        CardTestBackend.addPhoto(1006)
        CardTestBackend.addPhoto(1006)
        let longNote = ""
        for (let i = 1; i <= 30; ++i)
            longNote += "Ligne " + i + " de la note\n"
        const card = showCard(1006, { cardQuestion: CardTestBackend.question(1006, longNote) })
        expand(card)
        const notes = openNotes(card, 2)
        const text = part(notes, "noteText")
        const shown = part(text, "expandableTextShown")
        // Collapsed: the link follows the text on its last line, after "... ".
        tryVerify(() => text.hasLink, patience)
        verify(shown.text.endsWith("... <a href=\"toggle\">Afficher plus</a>"), shown.text)
        compare(shown.lineCount, 13)
        part(text, "expandLink").forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryVerify(() => !notes.noteCollapsed, patience)
        verify(shown.text.endsWith("la note <a href=\"toggle\">Afficher moins</a>"), shown.text)
        verify(shown.lineCount > 13)
        const loads = CardTestBackend.getCount("/notes/1006/attachments")

        click(delegate(part(notes, "photoStrip"), "photoTile1"))
        const viewer = waitForRoute("attachmentFullScreen")
        verifyShowsPage(viewer, 1)
        // The sheet waits under the viewer, open.
        verify(notes.opened)
        keyClick(Qt.Key_Escape)
        waitForRoute(firstRoute)
        // The same sheet, as it was: the text expanded, the photo ids not asked again.
        verify(notes.opened)
        compare(findChild(app, "notesSheet"), notes)
        verify(!notes.noteCollapsed)
        verify(shown.text.endsWith("Afficher moins</a>"))
        waitForAnswers()
        compare(CardTestBackend.getCount("/notes/1006/attachments"), loads)
    }

    function test_a_toast_shows_above_an_open_sheet() {
        const card = showCard(1008)
        expand(card)
        AppTestBackend.setFault("PUT", "/questions/1008/customanswer", { status: 500, body: "{}" })
        chooseMenuEntry(card, 0)
        const s = sheet("customAnswerEditor")
        click(delegate(part(s, "letterRows"), "letterRowA"))
        click(part(s, "saveButton"))
        waitForToast("Une erreur est survenue")
        verify(s.opened, "the editor stays open under the toast")
        const toast = findChild(app.Overlay.overlay, "toast")
        verify(toast, "the toast is drawn in the popups' layer")
        tryCompare(toast, "opacity", 1, patience)
        // The middle of the toast, over the sheet's white panel: the toast's dark colour shows.
        const centre = toast.mapToItem(null, toast.width / 2, 4)
        const sheetBox = s.contentItem.mapToItem(null, 0, 0)
        verify(centre.y > sheetBox.y, "the toast lies over the sheet")
        const picture = grabImage(app.contentItem.parent)
        const colour = picture.pixel(Math.round(centre.x), Math.round(centre.y))
        verify(Qt.colorEqual(colour, Qt.rgba(0, 0, 0, 1)) || colour.hslLightness < 0.4,
               "toast colour " + colour + " at " + centre.x + "," + centre.y)
    }

    function test_the_tools_name_their_outline_pictures_data() {
        return [
            { tag: "Favoris", button: "favoritesButton", name: "Heart icon" },
            { tag: "Notes", button: "notesButton", name: "Note icon" },
            { tag: "Signaler", button: "reportButton", name: "Report icon" },
        ]
    }

    function test_the_tools_name_their_outline_pictures(data) {
        const card = showCard(1003)
        expand(card)
        const button = part(card, data.button)
        verify(!button.active)
        const picture = control(button, data.name, Accessible.Graphic)
        compare(picture.objectName, "outlinePicture")
        compare(controlsNamed(button, data.tag, Accessible.Button).length, 1, "the button keeps its label")
    }

    // Each tool draws its filled icon and its outline picture at their own heights: the heart
    // 26 and 22, the notes 27 and 24.4 (scaled by the screen's height), the warning 27 and the
    // report's outline picture at its own size, 24.
    function test_the_tools_icons_have_their_sizes_data() {
        return [
            { tag: "Favoris, outline", button: "favoritesButton", note: "", active: false, size: 22, scaled: true },
            { tag: "Notes, outline", button: "notesButton", note: "", active: false, size: 24.4, scaled: true },
            { tag: "Signaler, outline", button: "reportButton", note: "", active: false, size: 24, scaled: false },
            { tag: "Notes, filled", button: "notesButton", note: "Une note", active: true, size: 27, scaled: true },
        ]
    }

    function test_the_tools_icons_have_their_sizes(data) {
        const card = showCard(1003, { cardQuestion: CardTestBackend.question(1003, data.note) })
        expand(card)
        const button = part(card, data.button)
        compare(button.active, data.active)
        const sz = SizeConfigExtension.context
        // An icon's size is in whole pixels.
        const expected = Math.trunc(data.scaled ? sz.setHeight(data.size) : data.size)
        const icon = part(button, "toolIcon").icon
        compare(icon.height, expected, "the icon's height")
        compare(icon.width, expected, "the icon's width")
    }

    function test_the_hide_show_sheet_keeps_its_question_while_it_slides_out_data() {
        return [
            { tag: "Cacher", hiddenBefore: false, confirm: "Cacher",
              message: "Étes-vous certain de vouloir cacher cette question dans les prochaines sessions?" },
            { tag: "Afficher", hiddenBefore: true, confirm: "Afficher",
              message: "Étes-vous certain de vouloir afficher cette question dans les prochaines sessions?" },
        ]
    }

    // The answer flips the card's flag while the sheet is still on its way out: the sheet shows
    // the question it opened with until it has gone.
    function test_the_hide_show_sheet_keeps_its_question_while_it_slides_out(data) {
        const card = showCard(1008)
        if (data.hiddenBefore) {
            chooseMenuEntry(card, 1)
            click(part(sheet("hideShowSheet"), "confirmButton"))
            sheetGone("hideShowSheet")
            verify(card.state.isHidden)
        }
        chooseMenuEntry(card, 1)
        const s = sheet("hideShowSheet")
        compare(s.message, data.message)
        compare(part(s, "confirmButton").text, data.confirm)
        const shown = []
        const note = () => shown.push(s.message + " / " + part(s, "confirmButton").text)
        s.messageChanged.connect(note)
        s.confirmTextChanged.connect(note)
        click(part(s, "confirmButton"))
        tryVerify(() => card.state.isHidden !== data.hiddenBefore, patience, "the answer landed")
        sheetGone("hideShowSheet")
        compare(shown, [], "what the sheet showed after the confirmation")
        compare(CardTestBackend.isHidden(1008), !data.hiddenBefore)
    }

    // The note's menu looks as the card's: entries of size 16 in the menus' colour under the
    // click cursor, a disabled entry drawn (icon and text) at half opacity, corners of radius 8;
    // it opens 28 left of its button (as far as the window's edge lets it) and 25 below its top.
    function test_the_note_menu_has_the_menus_look_data() {
        return [{ tag: "with a note", note: "Une note", enabled: true },
                { tag: "without a note", note: "", enabled: false }]
    }

    function test_the_note_menu_has_the_menus_look(data) {
        const card = showCard(1006, { cardQuestion: CardTestBackend.question(1006, data.note) })
        expand(card)
        const notes = openNotes(card, 0)
        const button = part(notes, "noteMenuButton")
        click(button)
        const menu = part(notes, "noteMenu")
        tryVerify(() => menu.opened, patience)
        const sz = SizeConfigExtension.context
        compare(menu.background.radius, sz.setRadius(8), "the corners' radius")
        const at = button.mapToItem(null, 0, 0)
        const panel = menu.background.mapToItem(null, 0, 0)
        compare(panel.y, at.y + 25, "the menu's top")
        compare(panel.x, Math.min(at.x - 28, app.width - menu.rightMargin - menu.width), "the menu's left")
        for (const name of ["modifyTextItem", "deleteTextItem"]) {
            const entry = part(notes, name)
            const drawn = entry.contentItem
            compare(entry.enabled, data.enabled, name + " enabled")
            compare(drawn.font.pixelSize, sz.setSp(16), name + " text size")
            verify(Qt.colorEqual(drawn.color, Theme.backIcon), name + " text colour " + drawn.color)
            verify(Qt.colorEqual(drawn.icon.color, Theme.backIcon), name + " icon colour " + drawn.icon.color)
            compare(drawn.opacity, data.enabled ? 1 : 0.5, name + " drawn at")
            mouseMove(entry, entry.width / 2, entry.height / 2)
            tryVerify(() => AppTestBackend.cursorShape(app) === Qt.PointingHandCursor, patience,
                      "the click cursor over " + name + ", not " + AppTestBackend.cursorShape(app))
        }
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible, patience)
        verify(notes.opened, "Escape closes the menu only")
    }

    // As drawn at phone and desktop sizes: the lists sheet's busy row shows a white ring of
    // 28 by 28 with a stroke of 3 at its end, and the photo source rows their icon 16 from the
    // sheet's edge.
    function test_the_sheets_draw_their_rings_and_rows_as_named_data() {
        return [{ tag: "375", width: 375, height: 812 }, { tag: "1280", width: 1280, height: 800 }]
    }

    function test_the_sheets_draw_their_rings_and_rows_as_named(data) {
        app.width = data.width
        app.height = data.height
        const sz = SizeConfigExtension.context
        try {
            const card = showCard(1006)
            expand(card)
            click(part(card, "favoritesButton"))
            const lists = sheet("favoriteListsSheet")
            tryVerify(() => part(lists, "listRows").count > 0, patience)
            const row = delegate(part(lists, "listRows"), "listRow0")
            const listId = row.modelData.id
            if (row.holds)
                AppTestBackend.holdAnswers("DELETE", "/lists/" + listId + "/questions/1006")
            else
                AppTestBackend.holdAnswers("POST", "/lists/" + listId + "/addquestion/1006")
            click(row)
            const spinner = part(row, "rowSpinner")
            tryVerify(() => spinner.visible, patience, "the row's ring while its request runs")
            let ring = null
            tryVerify(() => (ring = Painted.ring(spinner, Theme.onPrimary)).found, patience, "a white ring")
            if (AppTestBackend.screenshotDir() !== "")
                grabImage(app.contentItem.parent).save(AppTestBackend.screenshotDir() + "/card_list_busy_" + data.width + ".png")
            fuzzyCompare(ring.diameter, 28, 1.5, "28 across: " + JSON.stringify(ring))
            fuzzyCompare(ring.stroke, 3, 0.75, "a stroke of 3: " + JSON.stringify(ring))
            AppTestBackend.releaseAnswers()
            tryVerify(() => !spinner.visible, patience)
            waitForAnswers()
            lists.close()
            sheetGone("favoriteListsSheet")

            const notes = openNotes(card, 0)
            click(delegate(part(notes, "photoStrip"), "addPhotoTile"))
            const source = sheet("photoSourceSheet")
            if (AppTestBackend.screenshotDir() !== "") {
                tryCompare(source, "opened", true, patience)
                grabImage(app.contentItem.parent).save(AppTestBackend.screenshotDir() + "/card_photo_source_" + data.width + ".png")
            }
            for (const name of ["cameraRow", "galleryRow"]) {
                const sourceRow = delegate(part(source, "sourceRows"), name)
                const icon = part(sourceRow, "sourceIcon")
                waitForLayout(icon)
                const edge = source.contentItem.mapToItem(null, 0, 0).x
                fuzzyCompare(icon.mapToItem(null, 0, 0).x - edge, sz.setWidth(16), 0.5, name + "'s icon 16 from the edge")
                fuzzyCompare(sourceRow.mapToItem(null, 0, 0).x, edge, 0.5, name + " spans the sheet")
            }
            source.close()
            sheetGone("photoSourceSheet")
            notes.close()
            sheetGone("notesSheet")
        } finally {
            AppTestBackend.clearFaults()
            app.width = appWidth
            app.height = appHeight
        }
    }

    // A right click in the note's field opens its edit menu in the menus' look; each entry acts
    // on the field and is offered only while it can.
    function test_the_note_field_offers_copy_cut_paste_and_select_all() {
        const card = showCard(1008)
        expand(card)
        const notes = openNotes(card, 0)
        tryVerify(() => part(notes, "noteText").visible, patience)
        click(part(notes, "noteText"))
        const editor = sheet("noteEditor")
        const field = part(editor, "noteField")
        tryVerify(() => field.activeFocus, patience)
        type("Signe de Murphy")
        const menu = part(editor, "textEditMenu")
        const entry = name => part(editor, name)
        const openMenu = () => {
            mouseClick(field, 10, 10, Qt.RightButton)
            tryVerify(() => menu.opened, patience, "the edit menu opens on a right click")
        }
        const choose = name => {
            click(entry(name))
            tryVerify(() => !menu.visible, patience)
            tryVerify(() => field.activeFocus, patience, "the keys back in the field")
        }

        // Nothing selected: copy and cut are not offered.
        openMenu()
        if (AppTestBackend.screenshotDir() !== "")
            grabImage(app.contentItem.parent).save(AppTestBackend.screenshotDir() + "/card_note_edit_menu.png")
        compare(menu.background.radius, SizeConfigExtension.context.setRadius(8), "the menus' look")
        compare([entry("copyItem").text, entry("cutItem").text, entry("pasteItem").text, entry("selectAllItem").text],
                ["Copier", "Couper", "Coller", "Tout sélectionner"])
        compare(entry("copyItem").enabled, false)
        compare(entry("cutItem").enabled, false)
        compare(entry("selectAllItem").enabled, true)
        choose("selectAllItem")
        compare(field.selectedText, "Signe de Murphy")

        // All selected: cut empties the field, paste brings the text back.
        openMenu()
        compare(entry("selectAllItem").enabled, false, "all is selected already")
        compare(field.selectedText, "Signe de Murphy", "the selection stays while the menu is open")
        choose("cutItem")
        compare(field.text, "")
        openMenu()
        compare(entry("pasteItem").enabled, true, "text on the clipboard")
        compare(entry("selectAllItem").enabled, false, "nothing to select")
        choose("pasteItem")
        compare(field.text, "Signe de Murphy")
        field.select(0, 5)
        openMenu()
        choose("copyItem")
        field.cursorPosition = field.length
        openMenu()
        choose("pasteItem")
        compare(field.text, "Signe de MurphySigne")

        // Escape closes the menu only.
        openMenu()
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible, patience)
        verify(editor.opened, "the editor stays")
        editor.close()
        sheetGone("noteEditor")
        notes.close()
        sheetGone("notesSheet")
    }

    // A user without lists: the lists sheet shows its picture 250 high above "Aucune liste
    // ajoutée", at phone and desktop sizes.
    function test_the_empty_lists_sheet_shows_its_picture_250_high_data() {
        return [{ tag: "375", width: 375, height: 812 }, { tag: "1280", width: 1280, height: 800 }]
    }

    function test_the_empty_lists_sheet_shows_its_picture_250_high(data) {
        app.width = data.width
        app.height = data.height
        AppTestBackend.setFault("GET", "/lists", { status: 200, body: "[]" })
        try {
            const card = showCard(1006)
            expand(card)
            click(part(card, "favoritesButton"))
            const s = sheet("favoriteListsSheet")
            const empty = part(s, "noLists")
            tryVerify(() => empty.visible, patience, "the empty state")
            const picture = part(s, "noListsPicture")
            compare(picture.height, 250, "the picture's height")
            const text = part(s, "noListsText")
            compare(text.text, "Aucune liste ajoutée")
            const bottom = text.mapToItem(s.contentItem, 0, text.height).y
            verify(bottom <= s.contentItem.height, "the text stands inside the sheet: " + bottom)
            s.close()
            sheetGone("favoriteListsSheet")
        } finally {
            AppTestBackend.clearFaults()
            app.width = appWidth
            app.height = appHeight
        }
    }

    // A disabled entry of the note's menu cannot be chosen, wherever the menu lies: a click on
    // it, also on its part past the sheet's edge on a wide window, leaves the menu and the notes
    // sheet open. The click lands at the entry's end furthest from the window's centre.
    function test_a_disabled_note_menu_entry_takes_the_click_and_closes_nothing_data() {
        return [{ tag: "375", width: 375, height: 812 }, { tag: "1280", width: 1280, height: 800 }]
    }

    function test_a_disabled_note_menu_entry_takes_the_click_and_closes_nothing(data) {
        app.width = data.width
        app.height = data.height
        try {
            const card = showCard(1006, { cardQuestion: CardTestBackend.question(1006, "") })
            expand(card)
            const notes = openNotes(card, 0)
            const menu = part(notes, "noteMenu")
            for (const name of ["modifyTextItem", "deleteTextItem"]) {
                click(part(notes, "noteMenuButton"))
                tryVerify(() => menu.opened, patience)
                const entry = part(notes, name)
                verify(!entry.enabled, name + " disabled")
                const x = entry.width - 4
                const y = entry.height / 2
                const inWindow = entry.mapToItem(null, x, y)
                const panel = notes.contentItem.mapToItem(null, 0, 0)
                if (data.width === 1280)
                    verify(inWindow.x > panel.x + notes.contentItem.width,
                           "the click lies past the sheet's edge: " + inWindow.x + " > " + (panel.x + notes.contentItem.width))
                mouseClick(entry, x, y)
                verify(menu.opened, "the menu stays open after a click on " + name)
                verify(notes.visible && !notes.flags.closed, "the notes sheet stays open after a click on " + name)
                for (const other of ["noteEditor", "deleteNoteSheet"]) {
                    const opened = findChild(app, other)
                    verify(!opened || !opened.visible, "no " + other)
                }
                keyClick(Qt.Key_Escape)
                tryVerify(() => !menu.visible, patience)
                verify(notes.opened, "Escape closes the menu only")
            }
        } finally {
            app.width = appWidth
            app.height = appHeight
        }
    }

    // From the keys: the menu's button opens the menu, the arrows ring its entries, Enter
    // chooses one.
    function test_the_note_menu_works_from_the_keys() {
        const card = showCard(1006, { cardQuestion: CardTestBackend.question(1006, "Une note") })
        expand(card)
        const notes = openNotes(card, 0)
        const button = part(notes, "noteMenuButton")
        keysOn(button)
        verifyFocusShown()
        keyClick(Qt.Key_Return)
        const menu = part(notes, "noteMenu")
        tryVerify(() => menu.opened, patience)
        const entry = part(notes, "deleteTextItem")
        for (let presses = 0; presses < menu.count && focusedItem() !== entry; ++presses) {
            keyClick(Qt.Key_Down)
            verifyFocusShown()
            verify(AppTestBackend.accessibleName(focusedItem()).length > 0, "a name for " + focusedItem())
        }
        compare(focusedItem(), entry, "the arrows reach the entry")
        keyClick(Qt.Key_Return)
        sheet("deleteNoteSheet")
        tryVerify(() => !menu.visible, patience)
    }
}
