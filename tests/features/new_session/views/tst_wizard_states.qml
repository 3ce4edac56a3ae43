import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
    // Where the states stand, at phone and desktop sizes: step 1's spinner, in the primary
    // colour, 200 scaled points below the search field; its error panel and its panel without
    // result, and step 2's panel without result, each in a box of 0.55 of the screen's height
    // at the top of the list's area (the panels without result do not scroll).
    function test_theStatesStandWhereTheStepsPlaceThem_data() {
        const rows = []
        for (const size of [[375, 812], [1280, 800]]) {
            for (const state of ["loading", "error", "step 1 without result", "step 2 without result"])
                rows.push({ tag: state + " " + size[0], state: state, width: size[0], height: size[1] })
        }
        return rows
    }

    function test_theStatesStandWhereTheStepsPlaceThem(data) {
        app.width = data.width
        app.height = data.height
        const sz = SizeConfigExtension.context
        try {
            if (data.state === "loading") {
                AppTestBackend.holdAnswers("GET", "/data")
                const page = open("newSessionModuleSelect")
                const spinner = part(page, "loadingSpinner")
                tryVerify(() => spinner.visible, patience, "the spinner")
                const field = part(page, "searchField")
                // The ring as drawn, in the primary colour, whatever box holds it.
                let ring = null
                tryVerify(() => (ring = Painted.ring(spinner, Theme.primary)).found, patience, "a ring drawn in the primary colour")
                const below = spinner.mapToItem(page, 0, ring.top).y - field.mapToItem(page, 0, field.height).y
                fuzzyCompare(below, sz.setHeight(200), 1, "the ring stands 200 scaled points below the field")
                AppTestBackend.releaseAnswers()
                tryVerify(() => !spinner.visible, patience)
                return
            }
            let page = null
            let panelName = "noResultPanel"
            if (data.state === "error") {
                AppTestBackend.setFault("GET", "/data", { status: 500 })
                page = openWizard()
                panelName = "errorPanel"
            } else if (data.state === "step 1 without result") {
                page = openWizard()
                typeInto(control(page, "Recherche"), "zzz")
            } else {
                click(control(openWizard(), "Cardiologie", Accessible.Button))
                page = waitForRoute("newSessionCourseSelect")
                typeInto(control(page, "Recherche"), "zzz")
            }
            const panel = part(page, panelName)
            tryVerify(() => panel.visible, patience, "the panel")
            fuzzyCompare(panel.height, data.height * 0.55, 0.5, "a box of 0.55 of the screen's height")
            const field = part(page, "searchField")
            // The select-all row of step 2 leaves the layout at its next polish, after the panel shows.
            tryVerify(() => panel.mapToItem(page, 0, 0).y - field.mapToItem(page, 0, field.height).y < sz.setHeight(40),
                      patience, "the box stands at the top of the list's area")
            compare(panel.interactive, data.state === "error", "only the error panel can be pulled")
            const column = panel.contentItem.children[panel.contentItem.children.length - 1]
            const middle = column.mapToItem(panel, 0, column.height / 2).y
            if (column.height < panel.height)
                fuzzyCompare(middle, panel.height / 2, 1, "its content in the middle of the box")
        } finally {
            AppTestBackend.clearFaults()
            app.width = appWidth
            app.height = appHeight
        }
    }
}
