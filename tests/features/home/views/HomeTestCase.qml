import QtQuick
import QtTest
import Kavro.Core
import KavroAppTest
import KavroHomeTest

// A test case over the real root view, signed in as the demo account with version 1.2.0
// installed; each test opens the home screen itself, once it has arranged the back-end.
AppTestCase {
    id: testCase

    readonly property string demo: "demo@kavro.test"

    function prepare() {
        AppTestBackend.signIn(demo)
        HomeTestSupport.setInstalledVersion("1.2.0")
    }

    // Opens a new home screen and waits until it shows `shown` (an objectName).
    function openHome(shown) {
        const previous = currentPage()
        NavigationService.pushNamedAndRemoveAll("home")
        const page = waitForRoute("home")
        verify(page !== previous, "a new home screen")
        if (!waitFor(() => findChild(currentPage(), shown) !== null)) {
            const viewState = currentPage().viewState
            fail(shown + " is not shown: " + (viewState.isError ? "error \"" + viewState.errorMessage + "\""
                                              : currentPage().controller.isLoading ? "still loading"
                                                                                   : "content " + viewState.content))
        }
        return findChild(currentPage(), shown)
    }

    // The application information answers with this status (an unexpected failure).
    function failApplicationInformation(status) {
        AppTestBackend.setFault("GET", "/appconfiguration/appinfos",
                                { status: status, body: "{\"errorKey\":\"internal_error\"}" })
    }

    // The application information is cut off: no answer at all.
    function cutApplicationInformation() {
        AppTestBackend.setFault("GET", "/appconfiguration/appinfos", { dropConnection: true })
    }

    function applicationInformationRequests() {
        return AppTestBackend.requestBodies("GET", "/appconfiguration/appinfos").length
    }

    // The sign-out sheet or dialog the navigator opened above the screens.
    function openSheet() {
        const overlays = findChild(app.contentItem, "routeStack").overlays
        const ids = Object.keys(overlays)
        return ids.length === 1 ? overlays[ids[0]] : null
    }

    function screenshot(name) {
        const directory = AppTestBackend.screenshotDir()
        if (directory === "")
            return
        grabImage(app.contentItem).save(directory + "/" + name + "_" + app.width + ".png")
    }
}
