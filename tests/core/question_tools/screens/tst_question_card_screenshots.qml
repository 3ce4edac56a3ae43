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
        grabImage(app.contentItem).save(folder + "/card_" + picture + "_" + sizeName + ".png")
    }

    function closeSheet(s) {
        s.close()
        tryVerify(() => !s.visible, patience)
    }

    function shootAll() {
        CardTestBackend.addPhoto(1008)
        const card = showCard(1008, { searchKeyword: "signe" })
        shoot("collapsed")
        expand(card)
        tryVerify(() => findChild(card, "questionThumbnail0") !== null, patience)
        card.state.longPress()
        shoot("expanded")

        part(card, "cardFrame").hideOrShowQuestion()
        let s = sheet("hideShowSheet")
        shoot("hide_sheet")
        closeSheet(s)

        click(part(card, "reportButton"))
        s = sheet("reportSheet")
        click(part(s, "sendButton"))
        shoot("report_sheet_error")
        closeSheet(s)

        part(card, "cardFrame").editAnswers()
        s = sheet("customAnswerEditor")
        click(delegate(part(s, "letterRows"), "letterRowC"))
        shoot("answer_editor")
        closeSheet(s)

        click(part(card, "notesButton"))
        s = sheet("notesSheet")
        tryVerify(() => delegate(part(s, "photoStrip"), "photoTile0", true) !== null, patience)
        shoot("notes_sheet")
        mouseClick(part(s, "noteText"))
        let editor = sheet("noteEditor")
        click(part(editor, "saveNoteButton"))
        shoot("note_editor_error")
        closeSheet(editor)
        click(delegate(part(s, "photoStrip"), "addPhotoTile"))
        let source = sheet("photoSourceSheet")
        shoot("photo_source")
        closeSheet(source)
        click(delegate(part(s, "photoStrip"), "photoTile0"))
        const viewer = waitForRoute("attachmentFullScreen")
        tryVerify(() => part(viewer, "page0").status === Image.Ready, patience)
        shoot("photo_viewer")
        click(part(viewer, "deleteButton"))
        sheet("deleteAttachmentSheet")
        shoot("photo_delete")
        NavigationService.pop()
        NavigationService.pop()
        waitForRoute(firstRoute)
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

        card.state.openImages(0)
        const images = waitForRoute("questionImagesFullScreen")
        tryVerify(() => part(images, "page0").status === Image.Ready, patience)
        shoot("images_viewer")
        NavigationService.pop()
        waitForRoute(firstRoute)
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
