import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroSignInTest

// A test case over the real root view, with the helpers of the sign-in screen tests.
TestCase {
    id: testCase

    property var app: null
    property int appWidth: 375
    property int appHeight: 812
    // How long a test waits for the back-end: generous, since a loaded machine answers slowly.
    readonly property int patience: 20000

    when: windowShown

    function initTestCase() {
        const component = Qt.createComponent("qrc:/Kavro/App/App.qml")
        compare(component.status, Component.Ready, component.errorString())
        app = component.createObject(null, { width: appWidth, height: appHeight, visible: true })
        verify(app)
    }

    function cleanupTestCase() {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        app.destroy()
    }

    // Each test starts on the intro screen, with the back-end and the store as they start.
    function init() {
        SignInTestBackend.reset()
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
    }

    function currentPage() {
        return findChild(app.contentItem, "routeStack").currentItem
    }

    function waitForRoute(name) {
        tryVerify(() => NavigationService.currentRouteName === name, patience,
                  "route " + name + " not reached (on " + NavigationService.currentRouteName + ")")
        tryVerify(() => currentPage() && !currentPage().StackView.view.busy, patience)
        // The home screen loads the application information and the avatar as it opens: wait
        // for both answers, which the next test's back-end reset would otherwise meet.
        if (name === "home") {
            tryVerify(() => !currentPage().controller.isLoading, patience)
            tryVerify(() => {
                const avatar = findChild(currentPage(), "avatar")
                return !avatar || avatar.status !== Image.Loading
            }, patience)
        }
        return currentPage()
    }

    function open(route, routeArguments) {
        NavigationService.pushNamed(route, routeArguments || {})
        return waitForRoute(route)
    }

    function part(page, objectName) {
        const item = findChild(page, objectName)
        verify(item, "no " + objectName + " on the page")
        return item
    }

    // Focuses a text field with a click and types into it, as a user would.
    function typeInto(field, text) {
        mouseClick(field)
        for (const character of text)
            keyClick(character)
    }

    function click(item) {
        verify(item.visible, "not shown")
        mouseClick(item)
    }

    // A caption or error line: shown with this text.
    function compareLine(line, text) {
        compare(line.shown, true)
        compare(line.text, text)
    }
}
