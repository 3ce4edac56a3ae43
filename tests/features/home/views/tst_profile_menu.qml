import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroHomeTest

// The profile menu of the home header and of a feature header, its sign-out sheet, and the
// feature header itself.
HomeTestCase {
    id: testCase

    name: "ProfileMenu"

    function openHub() {
        openHome("hub")
        const button = findChild(currentPage(), "profileMenuButton")
        tryCompare(button.parent.parent, "opacity", 1, patience)
        return button
    }

    function openMenu(button) {
        click(button)
        const menu = findChild(button.parent, "profileMenu")
        tryCompare(menu, "opened", true, patience)
        return menu
    }

    function choose(menu, entryName) {
        const entry = findChild(menu.contentItem, entryName)
        verify(entry, entryName)
        click(entry)
    }

    function waitForSheet() {
        tryVerify(() => openSheet() !== null && openSheet().opened, patience, "the sheet is open")
        return openSheet()
    }

    function waitForSheetGone() {
        tryVerify(() => openSheet() === null, patience, "the sheet is gone")
    }

    function test_1_menuShowsItsThreeEntriesAndTheAvatar() {
        const button = openHub()
        tryCompare(findChild(button, "avatar"), "status", Image.Ready, patience)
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
        tryCompare(findChild(currentPage(), "accessLabel"), "text", "Accès complet", patience)
        verify(!findChild(currentPage(), "callSupportButton").visible)
    }

    function test_3_cancellingTheSheetKeepsTheSignIn() {
        choose(openMenu(openHub()), "disconnectEntry")
        click(findChild(waitForSheet().contentItem, "cancelButton"))
        waitForSheetGone()
        compare(NavigationService.routeNames(), ["home"])
        verify(AppTestBackend.storedValue("token") !== "")
    }

    function test_4_confirmingSignsOutToTheIntroScreen() {
        choose(openMenu(openHub()), "disconnectEntry")
        click(findChild(waitForSheet().contentItem, "confirmButton"))
        waitForRoute("introScreen")
        compare(NavigationService.routeNames(), ["introScreen"])
        compare(AppTestBackend.storedValue("token"), "")
        waitForSnackbar("Vous êtes maintenant déconnecté")
    }

    // Signing out evicts the avatar; nothing fetches it again with the departing token, and the
    // next account's header shows that account's own picture.
    function test_4b_theNextAccountGetsItsOwnPicture() {
        let button = openHub()
        tryCompare(findChild(button, "avatar"), "status", Image.Ready, patience)
        tryVerify(() => HomeTestSupport.cachedAvatarIsOf(demo), patience)
        const departingToken = AppTestBackend.storedValue("token")
        choose(openMenu(button), "disconnectEntry")
        const sheet = waitForSheet()
        HomeTestSupport.clearRequests()
        click(findChild(sheet.contentItem, "confirmButton"))
        waitForRoute("introScreen")

        AppTestBackend.signIn(HomeTestSupport.secondEmail())
        const nextToken = AppTestBackend.storedValue("token")
        button = openHub()
        tryCompare(findChild(button, "avatar"), "status", Image.Ready, patience)
        tryVerify(() => HomeTestSupport.cachedAvatarIsOf(HomeTestSupport.secondEmail()), patience)
        const tokens = HomeTestSupport.avatarRequestTokens()
        verify(!tokens.includes(departingToken), "the departing token fetched the picture again: " + tokens)
        verify(tokens.includes(nextToken), "the next account's picture was not fetched: " + tokens)
    }

    function test_5_featureHeaderKeepsItsButtonsAroundALongTitle() {
        const component = Qt.createComponent("qrc:/Kavro/Core/ui/widgets/custom_app_bar/CustomAppBar.qml")
        compare(component.status, Component.Ready, component.errorString())
        const bar = createTemporaryObject(component, app.contentItem, {
            width: app.width,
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
        click(home)
        compare(spy.count, 1)
    }

    function openAccountPage() {
        choose(openMenu(openHub()), "myAccountEntry")
        return waitForRoute("myAccount")
    }

    // The menu, the sign-out sheet and the account page at a phone's and a desktop's size, for
    // screenshots; on the way, the states of the account page.
    function test_6_menuSheetAndAccountPage_data() {
        return [{ tag: "phone", width: 375, height: 812 }, { tag: "desktop", width: 1280, height: 800 }]
    }

    function test_6_menuSheetAndAccountPage(data) {
        app.width = data.width
        app.height = data.height
        HomeTestSupport.setAccountState("Evaluation")

        const menu = openMenu(openHub())
        tryCompare(menu, "opacity", 1, patience)  // the menu has come in
        screenshot("profile_menu")
        choose(menu, "disconnectEntry")
        let sheet = waitForSheet()
        screenshot("sign_out_sheet")
        // Each button of the sheet stands on a shadow of its own colour.
        for (const [name, colour] of [["cancelButton", Theme.mutedText], ["confirmButton", Theme.primary]]) {
            const button = findChild(sheet.contentItem, name)
            verify(Qt.colorEqual(button.shadowColor, colour), name + " shadow " + button.shadowColor)
            verify(findChild(button, "buttonShadow").visible, name + " shows its shadow")
        }
        click(findChild(sheet.contentItem, "cancelButton"))
        waitForSheetGone()

        let page = openAccountPage()
        const label = findChild(page, "accessLabel")
        const errorPanel = findChild(page, "accountErrorPanel")
        tryVerify(() => label.text !== "" || errorPanel.visible, patience, "the account is loaded or fails")
        verify(!errorPanel.visible, "the account failed to load: " + errorPanel.message)
        compare(label.text, "Accès réduit")
        compare(Qt.colorEqual(label.color, "#E70202"), true)
        const support = findChild(page, "callSupportButton")
        verify(support.visible)
        verify(Qt.colorEqual(support.shadowColor, Theme.primary), "the support button's shadow " + support.shadowColor)
        verify(findChild(support, "buttonShadow").visible, "the support button shows its shadow")
        screenshot("account_reduced")
        click(support)
        sheet = waitForSheet()
        compare(findChild(sheet.contentItem, "phoneNumberMessage").text,
                "Veuillez appeler ce numéro : +213 555 00 00 00")
        screenshot("support_dialog")
        click(findChild(sheet.footer, "closeButton"))
        waitForSheetGone()

        HomeTestSupport.setAccountState("Valide")
        AppTestBackend.setFault("GET", "/moncompte", { status: 500, body: "{\"errorKey\":\"internal_error\"}" })
        page = openAccountPage()
        const panel = findChild(page, "accountErrorPanel")
        tryVerify(() => panel.visible, patience)
        compare(panel.message, "Une erreur est survenue")
        verify(!findChild(panel, "refreshButton").visible)
        verify(!findChild(panel, "resetLink").visible)
        screenshot("account_error")
        AppTestBackend.clearFaults()
        mouseDrag(panel, panel.width / 2, 20, 0, 300)
        tryCompare(findChild(page, "accessLabel"), "text", "Accès complet", patience)
        compare(Qt.colorEqual(findChild(page, "accessLabel").color, "#179D44"), true)
        verify(!findChild(page, "callSupportButton").visible)
        screenshot("account_full")
    }
}
