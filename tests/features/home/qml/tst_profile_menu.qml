import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroHomeTest

// The profile menu of the home header and of a feature header, its sign-out sheet, and the
// feature header itself.
TestCase {
    id: testCase

    name: "ProfileMenu"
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

    function openHub() {
        const previous = currentPage()
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        tryVerify(() => currentPage() !== previous, 3000, "a new home screen")
        tryVerify(() => findChild(currentPage(), "hub") !== null, 10000, "the hub is shown")
        const button = findChild(currentPage(), "profileMenuButton")
        tryCompare(button.parent.parent, "opacity", 1, 3000)
        return button
    }

    function openMenu(button) {
        mouseClick(button)
        const menu = findChild(button.parent, "profileMenu")
        tryCompare(menu, "opened", true)
        return menu
    }

    // The sign-out sheet the navigator opened above the screens.
    function openSheet() {
        const overlays = findChild(window.contentItem, "routeStack").overlays
        const ids = Object.keys(overlays)
        return ids.length === 1 ? overlays[ids[0]] : null
    }

    function choose(menu, entryName) {
        const entry = findChild(menu.contentItem, entryName)
        verify(entry, entryName)
        mouseClick(entry)
    }

    function initTestCase() {
        const component = Qt.createComponent("qrc:/KavroHomeTest/harness/HomeTestWindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null, { width: 375, height: 812 })
        verify(window)
    }

    function cleanupTestCase() {
        window.destroy()
    }

    function test_1_menuShowsItsThreeEntriesAndTheAvatar() {
        const button = openHub()
        tryCompare(findChild(button, "avatar"), "status", Image.Ready, 5000)
        const menu = openMenu(button)
        const titles = ["myProfileEntry", "myAccountEntry", "disconnectEntry"].map(
                          name => findChild(menu.contentItem, name).text)
        compare(titles, ["Mon profile", "Mon compte", "Déconnexion"])
        menu.close()
    }

    function test_2_entriesOpenTheirRoutes() {
        const data = [["myProfileEntry", "myProfileMain"], ["myAccountEntry", "myAccount"]]
        for (const [entry, route] of data) {
            choose(openMenu(openHub()), entry)
            waitForRoute(route)
            compare(NavigationService.routeNames(), ["home", route])
        }
        // The account page of the demo account (full access): its label, no support button.
        tryCompare(findChild(currentPage(), "accessLabel"), "text", "Accès complet", 5000)
        verify(!findChild(currentPage(), "callSupportButton").visible)
    }

    function test_3_cancellingTheSheetKeepsTheSignIn() {
        choose(openMenu(openHub()), "disconnectEntry")
        tryVerify(() => openSheet() !== null && openSheet().opened)
        mouseClick(findChild(openSheet().contentItem, "cancelButton"))
        tryVerify(() => openSheet() === null, 3000)
        compare(NavigationService.routeNames(), ["home"])
        verify(HomeTestSupport.storedValue("token") !== "")
    }

    function test_4_confirmingSignsOutToTheIntroScreen() {
        choose(openMenu(openHub()), "disconnectEntry")
        tryVerify(() => openSheet() !== null && openSheet().opened)
        mouseClick(findChild(openSheet().contentItem, "confirmButton"))
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen"])
        compare(HomeTestSupport.storedValue("token"), "")
        compare(SnackbarService.message, "Vous êtes maintenant déconnecté")
        verify(SnackbarService.visible)
        HomeTestSupport.signIn()
    }

    // Signing out evicts the avatar; nothing fetches it again with the departing token, and the
    // next account's header shows that account's own picture.
    function test_4b_theNextAccountGetsItsOwnPicture() {
        const firstEmail = HomeTestSupport.storedValue("email")
        let button = openHub()
        tryCompare(findChild(button, "avatar"), "status", Image.Ready, 5000)
        tryVerify(() => HomeTestSupport.cachedAvatarIsOf(firstEmail), 5000)
        const departingToken = HomeTestSupport.currentToken()
        choose(openMenu(button), "disconnectEntry")
        tryVerify(() => openSheet() !== null && openSheet().opened)
        HomeTestSupport.clearRequests()
        mouseClick(findChild(openSheet().contentItem, "confirmButton"))
        waitForRoute("introScreen")

        HomeTestSupport.signInAs(HomeTestSupport.secondEmail())
        const nextToken = HomeTestSupport.currentToken()
        button = openHub()
        tryCompare(findChild(button, "avatar"), "status", Image.Ready, 5000)
        tryVerify(() => HomeTestSupport.cachedAvatarIsOf(HomeTestSupport.secondEmail()), 5000)
        const tokens = HomeTestSupport.avatarRequestTokens()
        verify(!tokens.includes(departingToken), "the departing token fetched the picture again: " + tokens)
        verify(tokens.includes(nextToken), "the next account's picture was not fetched: " + tokens)
        HomeTestSupport.signIn()
    }

    function test_5_featureHeaderKeepsItsButtonsAroundALongTitle() {
        const component = Qt.createComponent("qrc:/Kavro/Core/ui/widgets/custom_app_bar/CustomAppBar.qml")
        compare(component.status, Component.Ready, component.errorString())
        const bar = component.createObject(window.contentItem, {
            width: window.width,
            title: "Recherche par mot clé avec un titre bien trop long pour une seule ligne"
        })
        const title = findChild(bar, "appBarTitle")
        verify(title.truncated)
        compare(title.lineCount, 1)
        const home = findChild(bar, "homeButton")
        compare(home.ToolTip.text, "Écran d'accueil")
        const avatar = findChild(bar, "profileMenuButton")
        verify(avatar.mapToItem(bar, 0, 0).x + avatar.width <= bar.width)
        verify(home.mapToItem(bar, 0, 0).x >= 0)
        const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"homePressed\" }", testCase)
        spy.target = bar
        mouseClick(home)
        compare(spy.count, 1)
        bar.destroy()
    }

    function screenshot(name) {
        const directory = HomeTestSupport.screenshotDirectory()
        if (directory === "")
            return
        wait(400)  // the menus and sheets have finished opening
        grabImage(window.contentItem).save(directory + "/" + name + "_" + window.width + ".png")
    }

    function openAccountPage() {
        choose(openMenu(openHub()), "myAccountEntry")
        waitForRoute("myAccount")
        return currentPage()
    }

    // The menu, the sign-out sheet and the account page at a phone's and a desktop's size, for
    // screenshots; on the way, the states of the account page.
    function test_6_menuSheetAndAccountPage_data() {
        return [{ tag: "phone", width: 375, height: 812 }, { tag: "desktop", width: 1280, height: 800 }]
    }

    function test_6_menuSheetAndAccountPage(data) {
        window.width = data.width
        window.height = data.height
        HomeTestSupport.setAccountState("Evaluation")

        const menu = openMenu(openHub())
        screenshot("profile_menu")
        choose(menu, "disconnectEntry")
        tryVerify(() => openSheet() !== null && openSheet().opened)
        screenshot("sign_out_sheet")
        mouseClick(findChild(openSheet().contentItem, "cancelButton"))
        tryVerify(() => openSheet() === null, 3000)

        let page = openAccountPage()
        const label = findChild(page, "accessLabel")
        tryCompare(label, "text", "Accès réduit", 5000)
        compare(Qt.colorEqual(label.color, "#E70202"), true)
        const support = findChild(page, "callSupportButton")
        verify(support.visible)
        screenshot("account_reduced")
        mouseClick(support)
        tryVerify(() => openSheet() !== null && openSheet().opened)
        compare(findChild(openSheet().contentItem, "phoneNumberMessage").text,
                "Veuillez appeler ce numéro : +213 555 00 00 00")
        screenshot("support_dialog")
        mouseClick(findChild(openSheet().footer, "closeButton"))
        tryVerify(() => openSheet() === null, 3000)

        HomeTestSupport.setAccountState("Valide")
        HomeTestSupport.failAccountInformation(500)
        page = openAccountPage()
        const panel = findChild(page, "accountErrorPanel")
        tryVerify(() => panel.visible, 5000)
        compare(panel.message, "Une erreur est survenue")
        verify(!findChild(panel, "refreshButton").visible)
        verify(!findChild(panel, "resetLink").visible)
        screenshot("account_error")
        HomeTestSupport.clearFaults()
        mouseDrag(panel, panel.width / 2, 20, 0, 300)
        tryCompare(findChild(page, "accessLabel"), "text", "Accès complet", 10000)
        compare(Qt.colorEqual(findChild(page, "accessLabel").color, "#179D44"), true)
        verify(!findChild(page, "callSupportButton").visible)
        screenshot("account_full")
    }
}
