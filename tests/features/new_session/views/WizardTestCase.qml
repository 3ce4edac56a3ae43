import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import Kavro.Features.NewSession.Engine
import KavroAppTest

// A test case over the real root view, signed in as the demo account on the hub, with the
// wizard's helpers.
AppTestCase {
    id: testCase

    firstRoute: "home"

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    // Opens step 1 as the hub's tile does and waits for the module data.
    function openWizard() {
        const page = open("newSessionModuleSelect")
        tryVerify(() => page.viewState.content !== ContentState.Loading && !NewSessionController.busy, patience,
                  "the module data load")
        return page
    }

    // From step 1 to step 3 with the named courses of the named module, in this order; waits
    // for the first count.
    function openFilters(moduleName, courseNames) {
        click(control(openWizard(), moduleName, Accessible.Button))
        const courses = waitForRoute("newSessionCourseSelect")
        for (const name of courseNames)
            click(control(courses, name, Accessible.Button))
        click(control(courses, "Suivant"))
        const page = waitForRoute("newSessionCourseFilter")
        tryVerify(() => countBodies().length === 1 && !page.viewState.busy, patience, "the first count")
        return page
    }

    function countBodies() {
        return AppTestBackend.requestBodies("POST", "/sessions/questionsnumber")
    }

    function startBodies() {
        return AppTestBackend.requestBodies("POST", "/sessions/start")
    }

    // The count shown in "Démarrer".
    function shownCount(page) {
        return Number(part(page, "startCount").text)
    }
}
