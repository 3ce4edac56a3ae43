import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroHomeTest

// What the home screen shows in place of the hub: the error panel (with the reset link only for
// an unexpected failure), the update screen and the incomplete-profile screen, at a phone's and
// a desktop's size; then the panel's three ways out.
TestCase {
    id: testCase

    name: "HomeScreens"
    when: windowShown

    property var window: null

    function currentPage() {
        return findChild(window.contentItem, "routeStack").currentItem
    }

    function waitForRoute(name) {
        tryVerify(() => NavigationService.currentRouteName === name, 5000,
                  "route " + name + " not reached (on " + NavigationService.currentRouteName + ")")
        tryVerify(() => currentPage() && !currentPage().StackView.view.busy, 3000)
    }

    // Opens a new home screen and waits until it shows `shown` (an objectName).
    function openHome(shown) {
        const previous = currentPage()
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        tryVerify(() => currentPage() !== previous, 3000, "a new home screen")
        tryVerify(() => findChild(currentPage(), shown) !== null, 15000, shown + " is shown")
        return findChild(currentPage(), shown)
    }

    function screenshot(name) {
        const directory = HomeTestSupport.screenshotDirectory()
        if (directory === "")
            return
        waitForRendering(window.contentItem, 500)
        grabImage(window.contentItem).save(directory + "/" + name + "_" + window.width + ".png")
    }

    // Where the reset link's "ici" can be clicked.
    function linkPoint(text) {
        for (let y = 1; y < text.height; y += 4) {
            for (let x = 1; x < text.width; x += 4) {
                const inWindow = text.mapToItem(window.contentItem, x, y)
                if (text.linkAt(x, y) !== "" && inWindow.x < window.width && inWindow.y < window.height)
                    return Qt.point(x, y)
            }
        }
        return null
    }

    function initTestCase() {
        const component = Qt.createComponent("qrc:/KavroHomeTest/harness/HomeTestWindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
    }

    function cleanup() {
        HomeTestSupport.clearFaults()
        HomeTestSupport.setWindowsMinimum("1.0.0")
        HomeTestSupport.setProfileComplete(true)
    }

    function cleanupTestCase() {
        window.destroy()
    }

    function test_screenInPlaceOfTheHub_data() {
        const rows = []
        for (const [width, height] of [[375, 812], [1280, 800]]) {
            rows.push({ tag: "serverError_" + width, width: width, height: height, shown: "homeErrorPanel",
                        arrange: () => HomeTestSupport.failApplicationInformation(500),
                        message: "Une erreur est survenue", resetLink: true })
            rows.push({ tag: "lostConnection_" + width, width: width, height: height, shown: "homeErrorPanel",
                        arrange: () => HomeTestSupport.cutApplicationInformation(),
                        message: "Veuillez vérifier votre connexion internet", resetLink: false })
            rows.push({ tag: "update_" + width, width: width, height: height, shown: "updateView",
                        arrange: () => HomeTestSupport.setWindowsMinimum("9.0.0") })
            rows.push({ tag: "profileIncomplete_" + width, width: width, height: height,
                        shown: "profileInfoNotCompleteView",
                        arrange: () => HomeTestSupport.setProfileComplete(false) })
        }
        return rows
    }

    function test_screenInPlaceOfTheHub(data) {
        window.width = data.width
        window.height = data.height
        data.arrange()
        const screen = openHome(data.shown)
        verify(findChild(currentPage(), "hub") === null)
        if (data.shown === "homeErrorPanel") {
            compare(screen.message, data.message)
            verify(findChild(screen, "refreshButton").visible)
            compare(findChild(screen, "resetLink").visible, data.resetLink)
        } else {
            const button = findChild(screen, "messageButton")
            verify(button.visible)
            const bottom = button.mapToItem(window.contentItem, 0, button.height).y
            verify(bottom <= window.height, "the button is on screen")
        }
        screenshot(data.tag.replace("_" + data.width, ""))
    }

    function test_refreshButtonLoadsAgain() {
        HomeTestSupport.failApplicationInformation(500)
        const panel = openHome("homeErrorPanel")
        HomeTestSupport.clearFaults()
        mouseClick(findChild(panel, "refreshButton"))
        tryVerify(() => findChild(currentPage(), "hub") !== null, 15000, "the hub after a reload")
    }

    function test_pullingThePanelDownLoadsAgain() {
        window.width = 375
        window.height = 812
        HomeTestSupport.cutApplicationInformation()
        const panel = openHome("homeErrorPanel")
        HomeTestSupport.clearFaults()
        // A short pull is not enough.
        mouseDrag(panel, panel.width / 2, 100, 0, 30)
        wait(300)  // a short while in which no reload may start
        verify(findChild(currentPage(), "homeErrorPanel") !== null)
        mouseDrag(panel, panel.width / 2, 100, 0, 400)
        tryVerify(() => findChild(currentPage(), "hub") !== null, 15000, "the hub after the pull")
    }

    function test_resetLinkWipesTheSignInAndLeavesOnlyTheIntroScreen() {
        window.width = 1280
        window.height = 800
        HomeTestSupport.failApplicationInformation(500)
        const panel = openHome("homeErrorPanel")
        const link = findChild(panel, "resetLink")
        tryVerify(() => link.visible)
        // The panel follows the window's size a frame late: click a point of the link that
        // lies inside the window.
        tryVerify(() => linkPoint(link) !== null, 5000, "the link is drawn inside the window")
        const point = linkPoint(link)
        verify(point !== null, "the link is drawn")
        mouseClick(link, point.x, point.y)
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen"])
        compare(HomeTestSupport.storedValue("token"), "")
        compare(HomeTestSupport.storedValue("firstName"), "")
        HomeTestSupport.signIn()
    }
}
