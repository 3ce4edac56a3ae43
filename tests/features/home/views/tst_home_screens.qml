import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroHomeTest

// What the home screen shows in place of the hub: the error panel (with the reset link only for
// an unexpected failure), the update screen and the incomplete-profile screen, at a phone's and
// a desktop's size; then the panel's three ways out.
HomeTestCase {
    name: "HomeScreens"

    // Where the reset link's "ici" can be clicked.
    function linkPoint(text) {
        for (let y = 1; y < text.height; y += 4) {
            for (let x = 1; x < text.width; x += 4) {
                const inWindow = text.mapToItem(app.contentItem, x, y)
                if (text.linkAt(x, y) !== "" && inWindow.x < app.width && inWindow.y < app.height)
                    return Qt.point(x, y)
            }
        }
        return null
    }

    function test_screenInPlaceOfTheHub_data() {
        const rows = []
        for (const [width, height] of [[375, 812], [1280, 800]]) {
            rows.push({ tag: "serverError_" + width, width: width, height: height, shown: "homeErrorPanel",
                        arrange: () => failApplicationInformation(500),
                        message: "Une erreur est survenue", resetLink: true })
            rows.push({ tag: "lostConnection_" + width, width: width, height: height, shown: "homeErrorPanel",
                        arrange: () => cutApplicationInformation(),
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
        app.width = data.width
        app.height = data.height
        data.arrange()
        const screen = openHome(data.shown)
        verify(findChild(currentPage(), "hub") === null)
        if (data.shown === "homeErrorPanel") {
            compare(screen.message, data.message)
            verify(findChild(screen, "refreshButton").visible)
            compare(findChild(screen, "resetLink").visible, data.resetLink)
            // It stands in the middle of a box of 95 % of the window's height.
            const column = findChild(screen, "errorColumn")
            const middle = () => column.mapToItem(app.contentItem, 0, column.height / 2).y
            waitForLayout(column)
            verify(Math.abs(middle() - 0.475 * data.height) < 1,
                   "the panel's middle at " + 0.475 * data.height + ", not " + middle())
        } else {
            const button = findChild(screen, "messageButton")
            verify(button.visible)
            const bottom = button.mapToItem(app.contentItem, 0, button.height).y
            verify(bottom <= app.height, "the button is on screen")
        }
        screenshot(data.tag.replace("_" + data.width, ""))
    }

    function test_refreshButtonLoadsAgain() {
        failApplicationInformation(500)
        const panel = openHome("homeErrorPanel")
        AppTestBackend.clearFaults()
        click(findChild(panel, "refreshButton"))
        tryVerify(() => findChild(currentPage(), "hub") !== null, patience, "the hub after a reload")
    }

    function test_pullingThePanelDownLoadsAgain() {
        app.width = 375
        app.height = 812
        cutApplicationInformation()
        const panel = openHome("homeErrorPanel")
        AppTestBackend.clearFaults()
        const loads = applicationInformationRequests()
        // A short pull is not enough: once the panel has come back to rest, no load has started.
        mouseDrag(panel, panel.width / 2, 100, 0, 30)
        tryVerify(() => !panel.dragging && !panel.moving, patience, "the panel comes back to rest")
        waitForAnswers()
        compare(applicationInformationRequests(), loads)
        verify(findChild(currentPage(), "homeErrorPanel") !== null)
        mouseDrag(panel, panel.width / 2, 100, 0, 400)
        tryVerify(() => findChild(currentPage(), "hub") !== null, patience, "the hub after the pull")
        compare(applicationInformationRequests(), loads + 1)
    }

    function test_resetLinkWipesTheSignInAndLeavesOnlyTheIntroScreen() {
        app.width = 1280
        app.height = 800
        failApplicationInformation(500)
        const panel = openHome("homeErrorPanel")
        const link = findChild(panel, "resetLink")
        tryVerify(() => link.visible, patience)
        // The panel follows the window's size a frame late: click a point of the link that
        // lies inside the window.
        tryVerify(() => linkPoint(link) !== null, patience, "the link is drawn inside the window")
        const point = linkPoint(link)
        verify(point !== null, "the link is drawn")
        mouseClick(link, point.x, point.y)
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen"])
        compare(AppTestBackend.storedValue("token"), "")
        compare(AppTestBackend.storedValue("firstName"), "")
    }
}
