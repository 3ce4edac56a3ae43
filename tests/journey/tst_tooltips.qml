import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// A control's tool tip shows while the pointer rests on it, and goes as soon as the control
// opens a sheet or a route, or the pointer leaves it.
AppTestCase {
    id: testCase

    name: "ToolTips"
    firstRoute: "home"
    appWidth: 1280
    appHeight: 800

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    // The text of the tool tip shown now over the window (the controls share one, which
    // `control` reaches); "" when none.
    function shownTip(control) {
        const tip = control.ToolTip.toolTip
        return tip && tip.visible ? tip.text : ""
    }

    // Rests the pointer on `control` until its tip shows.
    function hover(control, text) {
        waitForLayout(control)
        mouseMove(control, control.width / 2, control.height / 2)
        tryVerify(() => shownTip(control) === text, patience, "the tip " + text + " shows (shown: " + shownTip(control) + ")")
    }

    // Moves the pointer by one pixel on `control`, which delivers its hover state anew.
    function nudge(control) {
        mouseMove(control, control.width / 2 + 1, control.height / 2)
        mouseMove(control, control.width / 2, control.height / 2)
    }

    function openPlayerViewer() {
        const id = NewSessionTestBackend.createSession(2, "Classique")
        NavigationService.pushNamedAndRemoveUntilFirst("newSessionStarted", {
            sessionId: id, isResume: false, lastPage: 0, isLastQuestionAnswered: false })
        const page = waitForRoute("newSessionStarted")
        let card = null
        tryVerify(() => (card = findChild(page, "card0")) !== null, patience, "the first card")
        NewSessionTestBackend.addPhoto(card.cardState.questionId)
        click(control(card, "Notes", Accessible.Button))
        let notes = null
        tryVerify(() => (notes = findChild(app, "notesSheet")) !== null && notes.opened, patience, "the notes sheet")
        let tile = null
        tryVerify(() => (tile = findChild(notes.contentItem, "photoTile0")) !== null && tile.visible, patience, "the photo")
        waitForAnswers()
        click(tile)
        return waitForRoute("newSessionAttachmentFullScreen")
    }

    // The control opens a sheet: its tip goes at once, and does not come back while the sheet
    // is up nor once it has closed, until the pointer has left the control.
    function test_aTipGoesWhenItsControlOpensASheet_data() {
        return [
            { tag: "Nouvelle liste", text: "Nouvelle liste",
              open: () => part(open("myLists"), "newListButton"), sheet: "newListSheet" },
            { tag: "Supprimer la pièce jointe", text: "Supprimer la pièce jointe",
              open: () => part(openPlayerViewer(), "deleteButton"), sheet: "deleteAttachmentSheet" },
        ]
    }

    function test_aTipGoesWhenItsControlOpensASheet(data) {
        const button = data.open()
        hover(button, data.text)
        mouseClick(button)
        let sheet = null
        tryVerify(() => (sheet = findChild(app, data.sheet)) !== null && sheet.opened, patience, "the sheet opens")
        tryVerify(() => shownTip(button) === "", patience, "the tip goes as the sheet opens")
        // The pointer stirs on the control: a tip asked for would show after its delay, so the
        // check is on what the control asks, not on what has shown by now.
        nudge(button)
        verify(!button.ToolTip.visible, "and stays away")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible, patience)
        nudge(button)
        verify(!button.ToolTip.visible, "the sheet gone, the pointer still there")
        compare(shownTip(button), "")
        mouseMove(app.contentItem, app.width / 2, app.height / 2)
        hover(button, data.text)
        mouseMove(app.contentItem, app.width / 2, app.height / 2)
        tryVerify(() => shownTip(button) === "", patience, "the pointer leaves: the tip goes")
    }
}
