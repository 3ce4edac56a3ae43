import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// What the wizard's lists show when the module data fail to load, hold nothing, or match no
// search.
WizardTestCase {
    name: "WizardStates"

    function moduleData(json) {
        AppTestBackend.setFault("GET", "/data", { status: 200, body: json })
    }

    // Pulls a scroll area down far enough to reload, as a finger or the mouse would.
    function pullDown(area) {
        const x = area.width / 2
        const y = area.height / 4
        mousePress(area, x, y)
        for (let step = 1; step <= 12; ++step)
            mouseMove(area, x, y + step * 30)
        mouseRelease(area, x, y + 360)
    }

    function test_aFailedLoadShowsItsMessageAndAPullLoadsAgain() {
        AppTestBackend.setFault("GET", "/data", { status: 500, times: 1 })
        const page = openWizard()
        const panel = part(page, "errorPanel")
        verify(panel.visible)
        compare(panel.message, "Une erreur est survenue")
        verify(!control(page, "Recherche").enabled, "the search is inert")

        pullDown(panel)
        tryVerify(() => part(page, "moduleList").visible, patience, "the list after the pull")
        verify(control(page, "Recherche").enabled)
        compare(controlsNamed(page, "Endocrinologie", Accessible.Button).length, 1)
    }

    function test_aLostConnectionNamesIt() {
        AppTestBackend.setFault("GET", "/data", { dropConnection: true })
        const page = openWizard()
        compare(part(page, "errorPanel").message, "Veuillez vérifier votre connexion internet")
    }

    function test_noModuleAtAll() {
        moduleData('{"modules":[],"sources":[],"years":[]}')
        const page = openWizard()
        verify(part(page, "noModuleText").visible)
        compare(part(page, "noModuleText").text, "Aucun module enregistré")
        verify(!part(page, "moduleList").visible)
    }

    function test_aSearchWithoutMatchThenItsClearing() {
        const page = openWizard()
        const field = control(page, "Recherche")
        typeInto(field, "zzz")
        verify(part(page, "noResultPanel").visible)
        compare(part(page, "noResultPanel").message, "Aucun résultat trouvé")
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Backspace)
        verify(part(page, "moduleList").visible)
        compare(controlsNamed(page, "Cardiologie", Accessible.Button).length, 1)
    }

    function test_aModuleWithoutCourse() {
        moduleData('{"modules":[{"id":9,"name":"anatomie","courses":[]}],"sources":[],"years":[]}')
        click(control(openWizard(), "Anatomie", Accessible.Button))
        const page = waitForRoute("newSessionCourseSelect")
        verify(part(page, "noCourseText").visible)
        compare(part(page, "noCourseText").text, "Aucun cours enregistré")
        verify(!part(page, "selectAll").visible)
        compare(controlsNamed(page, "Précedent").length, 0)
        verify(!control(page, "Recherche").enabled)
        click(control(page, "Écran d'accueil"))
        waitForRoute("home")
    }

    function test_coursesWithoutMatchHideTheSelectionControls() {
        click(control(openWizard(), "Gastro-entérologie", Accessible.Button))
        const page = waitForRoute("newSessionCourseSelect")
        click(control(page, "Cirrhose", Accessible.Button))
        typeInto(control(page, "Recherche"), "zzz")
        verify(part(page, "noResultPanel").visible)
        verify(!part(page, "selectAll").visible)
        compare(controlsNamed(page, "Suivant").length, 0)
        click(control(page, "Effacer la recherche"))
        verify(part(page, "selectAll").visible)
        compare(part(page, "selectAll").label, "Sélectionner tout/rien (1)")
        pullDown(part(page, "courseList"))
        tryCompare(page.viewState, "selectedCount", 0, patience)
    }
}
