import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest

// Pictures of each wizard step at phone, tablet and desktop sizes, taken only when
// KAVRO_SCREENSHOT_DIR names a folder (run under Xvfb for the real look).
WizardTestCase {
    name: "WizardScreenshots"

    readonly property string folder: AppTestBackend.screenshotDir()
    property string sizeName

    function shoot(picture) {
        wait(600)
        grabImage(app.contentItem).save(folder + "/" + picture + "_" + sizeName + ".png")
    }

    function shootAll() {
        AppTestBackend.holdAnswers("GET", "/data")
        const loading = open("newSessionModuleSelect")
        tryVerify(() => part(loading, "loadingSpinner").visible, patience)
        shoot("step1_loading")
        AppTestBackend.releaseAnswers()
        tryVerify(() => loading.viewState.content !== ContentState.Loading, patience)
        NavigationService.pop()
        waitForRoute("home")
        let page = openWizard()
        shoot("step1")
        typeInto(control(page, "Recherche"), "zzz")
        shoot("step1_no_result")

        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Backspace)
        click(control(page, "Cardiologie", Accessible.Button))
        page = waitForRoute("newSessionCourseSelect")
        shoot("step2")
        click(control(page, "Hypertension artérielle", Accessible.Button))
        click(control(page, "Insuffisance cardiaque", Accessible.CheckBox))
        shoot("step2_selected")
        typeInto(control(page, "Recherche"), "zzz")
        shoot("step2_no_result")
        click(control(page, "Effacer la recherche"))
        click(control(page, "Suivant"))
        page = waitForRoute("newSessionCourseFilter")
        tryVerify(() => !page.viewState.busy, patience)
        shoot("step3")
        // A count on its way: "Démarrer" keeps its green and shows its spinner.
        const rattrapage = control(part(page, "examTypeGroup"), "Rattrapage", Accessible.CheckBox)
        AppTestBackend.holdAnswers("POST", "/sessions/questionsnumber")
        click(rattrapage)
        tryVerify(() => page.viewState.busy, patience)
        shoot("step3_counting")
        AppTestBackend.releaseAnswers()
        click(rattrapage)
        let counted = countBodies().length + 1
        tryVerify(() => !page.viewState.busy && countBodies().length === counted, patience)
        click(control(part(page, "consultationFilter"), "Déja consultées", Accessible.RadioButton))
        click(control(part(page, "modeGroup"), "Révision", Accessible.RadioButton))
        ++counted
        tryVerify(() => !page.viewState.busy && countBodies().length === counted, patience)
        shoot("step3_visited")
        const form = part(page, "filterForm")
        form.contentY = form.contentHeight - form.height
        AppTestBackend.setFault("POST", "/sessions/start", { status: 404, body: "{\"errorKey\":\"not_found\"}" })
        click(control(part(page, "consultationFilter"), "Toutes", Accessible.RadioButton))
        ++counted
        tryVerify(() => !page.viewState.busy && countBodies().length === counted, patience)
        click(control(page, "Démarrer"))
        waitForToast("Aucune question trouvée pour ce filtre")
        shoot("step3_bottom_toast")
        AppTestBackend.holdAnswers("POST", "/sessions/start")
        click(control(page, "Démarrer"))
        shoot("step3_starting")
        AppTestBackend.releaseAnswers()
        waitForRoute("newSessionStarted")

        startAgain()
        AppTestBackend.setFault("GET", "/data", { dropConnection: true })
        openWizard()
        shoot("step1_error")
        AppTestBackend.clearFaults()

        startAgain()
        AppTestBackend.setFault("GET", "/data", { status: 200, body: '{"modules":[{"id":9,"name":"anatomie","courses":[]}],"sources":[],"years":[]}' })
        click(control(openWizard(), "Anatomie", Accessible.Button))
        waitForRoute("newSessionCourseSelect")
        shoot("step2_no_course")
    }

    function test_screens() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [768, 1024], [1280, 800]]) {
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            startAgain()
            shootAll()
        }
    }
}
