import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroTest
import KavroAppTest

// Starts the real root view and walks the shell's screens.
TestCase {
    id: testCase

    name: "App"
    when: windowShown

    // How long a wait for something that must come may last.
    readonly property int patience: TestTime.patience

    property var app: null

    function findByName(item, accessibleName) {
        if (!item)
            return null
        // Controls only: a text item is named after its text (and has an elide mode).
        if (item.Accessible.name === accessibleName && item.visible && item.elide === undefined)
            return item
        const children = item.children ? item.children : []
        let contentItemSeen = false
        for (let i = 0; i < children.length; ++i) {
            contentItemSeen = contentItemSeen || children[i] === item.contentItem
            const found = findByName(children[i], accessibleName)
            if (found)
                return found
        }
        if (item.contentItem && !contentItemSeen)
            return findByName(item.contentItem, accessibleName)
        return null
    }

    function findByText(item, text) {
        if (!item || !item.visible)
            return null
        // Text items (they have a contentWidth), not the components that pass a text on.
        if (item.text === text && item.contentWidth !== undefined)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByText(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    function currentPage() {
        return findChild(app.contentItem, "routeStack").currentItem
    }

    function waitForRoute(name) {
        tryVerify(() => NavigationService.currentRouteName === name, patience,
                  "route " + name + " not reached (on " + NavigationService.currentRouteName + ")")
        tryVerify(() => currentPage() && !currentPage().StackView.view.busy, patience)
    }

    function flightsInAir() {
        const heroes = findChild(app.contentItem, "routeStack").heroes
        return Array.from(heroes.children).filter(flight => flight.inAir)
    }

    // Whether the button is drawn where it stands: its left end is filled in the primary colour.
    function drawnInPlace(button) {
        const point = button.mapToItem(app.contentItem, button.height / 2, button.height / 2)
        const image = grabImage(app.contentItem)
        return Qt.colorEqual(image.pixel(Math.round(point.x), Math.round(point.y)), Theme.primary)
    }

    function initTestCase() {
        const component = Qt.createComponent("qrc:/Kavro/App/App.qml")
        compare(component.status, Component.Ready, component.errorString())
        app = component.createObject(null, { width: 375, height: 812 })
        verify(app)
        app.visible = true
    }

    function cleanupTestCase() {
        app.destroy()
    }

    function test_01_startsOnTheSplashAndReachesTheIntroScreen() {
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen"])
        compare(TestSupport.storedValue("migrationDataVersion"), "2")
        compare(app.title, "Kavro")
    }

    function test_02_introButtonsPushLoginAndRegistration() {
        waitForRoute("introScreen")
        const data = [["Connexion", "login"], ["S'inscrire", "registration"]]
        for (const [button, route] of data) {
            mouseClick(findByName(currentPage(), button))
            waitForRoute(route)
            compare(NavigationService.routeNames(), ["introScreen", route])
            NavigationService.pop()
            waitForRoute("introScreen")
        }
    }

    function test_03_introFooterShowsTheVersionAndNoIpLink() {
        waitForRoute("introScreen")
        const version = findChild(currentPage(), "versionLabel")
        compare(version.text, "Kavro V" + Qt.application.version)
        const link = findChild(currentPage(), "ipAddressLink")
        compare(link.opacity, 0)
        mouseClick(link)
        TestTime.drainEvents()  // what the click set going has run
        compare(NavigationService.routeNames(), ["introScreen"])
    }

    function test_04_ipAddressSetupRequiresAnAddressThenUsesTheTrimmedOne() {
        NavigationService.pushNamedAndRemoveAll("ipAddressSetup")
        waitForRoute("ipAddressSetup")
        const page = currentPage()
        const field = findByName(page, "Adresse IP")
        verify(field.text.startsWith("https://"), field + " " + field.text)
        verify(findByText(page, "Adresse IP"), "the label shows while the field holds text")

        field.text = "   "
        mouseClick(findByName(page, "Suivant"))
        tryCompare(page.viewState, "errorText", "* Champ obligatoire", patience)
        verify(findByText(page, "* Champ obligatoire"))
        compare(NavigationService.currentRouteName, "ipAddressSetup")

        field.text = "  https://10.0.0.2:50443/v1 "
        mouseClick(findByName(page, "Suivant"))
        waitForRoute("introScreen")
        compare(TestSupport.storedValue("localBuildURL"), "https://10.0.0.2:50443/v1")
    }

    function test_05_routeControllerIsDestroyedWithItsRoute() {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        NavigationService.pushNamed("ipAddressSetup")
        waitForRoute("ipAddressSetup")
        TestSupport.watch(currentPage().controller)
        verify(TestSupport.watchedAlive())
        NavigationService.pop()
        waitForRoute("introScreen")
        tryVerify(() => !TestSupport.watchedAlive(), patience)
    }

    function test_06_toastReplacesTheOneOnScreen() {
        const toast = findChild(app.Overlay.overlay, "toast")
        ToastService.showToast("Premier", ToastGravity.Bottom, 600000)
        ToastService.showToast("Second", ToastGravity.Center, 600000)
        tryCompare(toast, "opacity", 1, patience)
        verify(findByText(toast, "Second"))
        verify(!findByText(toast, "Premier"))
        fuzzyCompare(toast.y, (app.contentItem.height - toast.height) / 2, 1)
        ToastService.hide()
        tryCompare(toast, "visible", false, patience)
    }

    function test_08_connexionButtonFliesIntoTheMainButtonAndBack_data() {
        return [
            { tag: "login", introButton: "Connexion", route: "login", target: "loginButton" },
            { tag: "registration", introButton: "S'inscrire", route: "registration", target: "registerButton" },
        ]
    }

    function test_08_connexionButtonFliesIntoTheMainButtonAndBack(data) {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        const connexion = findByName(currentPage(), "Connexion")
        verify(drawnInPlace(connexion))
        mouseClick(findByName(currentPage(), data.introButton))

        // In the air from the intro screen's button to the new screen's main button.
        let flights = flightsInAir()
        compare(flights.length, 1)
        compare(flights[0].source, connexion)
        const target = findChild(currentPage(), data.target)
        compare(flights[0].target, target)
        verify(flights[0].visible)
        waitForRoute(data.route)
        tryVerify(() => flightsInAir().length === 0, patience)
        verify(drawnInPlace(target))

        // Back: the main button flies home.
        NavigationService.pop()
        flights = flightsInAir()
        compare(flights.length, 1)
        compare(flights[0].source, target)
        compare(flights[0].target, connexion)
        waitForRoute("introScreen")
        tryVerify(() => flightsInAir().length === 0, patience)
        verify(drawnInPlace(connexion))
    }

    function test_09_routeWithoutTheTagFliesNothing() {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        const connexion = findByName(currentPage(), "Connexion")
        NavigationService.pushNamed("ipAddressSetup")
        compare(flightsInAir().length, 0)
        waitForRoute("ipAddressSetup")
        NavigationService.pop()
        compare(flightsInAir().length, 0)
        waitForRoute("introScreen")
        verify(drawnInPlace(connexion))
    }

    function test_10_systemBackPopsButNeverTheFirstRoute_data() {
        return [{ tag: "escape", key: Qt.Key_Escape }, { tag: "back", key: Qt.Key_Back }]
    }

    function test_10_systemBackPopsButNeverTheFirstRoute(data) {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        mouseClick(findByName(currentPage(), "Connexion"))
        waitForRoute("login")
        mouseClick(findByName(currentPage(), "Email"))
        TestSupport.keyClick(app, data.key)
        waitForRoute("introScreen")
        TestSupport.keyClick(app, data.key)
        TestTime.drainEvents()  // what the key set going has run
        compare(NavigationService.routeNames(), ["introScreen"])
    }

    function test_11_pageThatNavigatesWhileItIsBuiltIsLeft() {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        const stack = findChild(app.contentItem, "routeStack")
        // Navigates from inside the page stack's own change, as a splash decision that ends
        // at once does.
        const leave = () => {
            if (NavigationService.currentRouteName === "registration")
                NavigationService.pushNamedAndRemoveAll("introScreen")
        }
        stack.currentItemChanged.connect(leave)
        NavigationService.pushNamedAndRemoveAll("registration")
        stack.currentItemChanged.disconnect(leave)
        waitForRoute("introScreen")
        verify(findByName(currentPage(), "Connexion"), "the intro screen is shown")
        compare(stack.depth, 1)
    }

    function test_12_systemBackRunsTheScreensOwnBackRoad() {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        // Its own road replaces the screen by the intro screen; a plain pop would not.
        NavigationService.pushNamed("emailVerification", { email: "sarah@kavro.test", canGoBack: false })
        waitForRoute("emailVerification")
        TestSupport.keyClick(app, Qt.Key_Escape)
        tryVerify(() => NavigationService.routeNames().length === 2
                  && NavigationService.currentRouteName === "introScreen", patience,
                  "routes: " + NavigationService.routeNames())
        waitForRoute("introScreen")
    }

    function test_07_unknownRouteShowsTheFallbackPage() {
        NavigationService.pushNamed("nowhere")
        waitForRoute("nowhere")
        compare(currentPage().routeName, "nowhere")
        NavigationService.pop()
    }

    // Every button of the dialogs shows its text as written, not in capitals.
    function test_10_dialogButtonsShowTheirTextsAsWritten() {
        const dialogs = [
            ["qrc:/Kavro/Core/ui/widgets/UnauthorizedUserDialog.qml", {}, { returnButton: "Retour" }],
            ["qrc:/Kavro/Core/ui/widgets/form_fields/PasteCodeDialog.qml", { code: "1234" },
             { cancelPasteButton: "Annuler", confirmPasteButton: "Coller" }]]
        for (const [url, properties, buttons] of dialogs) {
            const id = NavigationService.openOverlay(url, properties, true)
            const overlays = findChild(app.contentItem, "routeStack").overlays
            tryVerify(() => overlays[id] !== undefined && overlays[id].opened, patience, url)
            for (const name in buttons) {
                const button = findChild(overlays[id].footer, name)
                verify(button, url + " " + name)
                compare(button.text, buttons[name])
                compare(button.font.capitalization, Font.MixedCase, url + " " + name)
            }
            NavigationService.closeOverlay(id)
        }
    }
}
