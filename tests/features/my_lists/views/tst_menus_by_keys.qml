import QtQuick
import QtQuick.Controls
import Kavro.Core
import KavroAppTest
import KavroListsTest

// The menus of the lists screen, opened by Enter, open on their first entry with its ring, and
// the arrows go on from it: a list's menu and the avatar menu of the screen's header.
AppTestCase {
    id: testCase

    name: "MenusByKeys"
    firstRoute: "home"
    appWidth: 1280
    appHeight: 720

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function test_aMenuOpenedByEnterOpensOnItsFirstEntry_data() {
        return [
            { tag: "a list's menu", holder: "Cardiologie", button: "listMenuButton", menu: "listMenu",
              entries: ["consultEntry", "startSessionEntry"] },
            { tag: "the avatar menu of the header", holder: "", button: "profileMenuButton", menu: "profileMenu",
              entries: ["myProfileEntry", "myAccountEntry"] },
        ]
    }

    function test_aMenuOpenedByEnterOpensOnItsFirstEntry(data) {
        ListsTestBackend.addList("Cardiologie", 2)
        const page = open("myLists")
        tryVerify(() => page.viewState.content === ContentState.Items, patience, "the lists")
        waitForAnswers()
        const holder = data.holder ? control(page, data.holder) : page
        const button = part(holder, data.button)
        tabTo(button)
        keyClick(Qt.Key_Return)
        const menu = part(holder, data.menu)
        tryVerify(() => menu.opened, patience, "Enter opens the menu")
        const first = part(holder, data.entries[0])
        tryVerify(() => menu.currentIndex === 0 && focusedItem() === first, patience,
                  "the first entry is the current one (" + menu.currentIndex + ", " + focusedItem() + ")")
        verifyFocusShown()
        const folder = AppTestBackend.screenshotDir()
        if (folder !== "") {
            waitForRendering(app.contentItem)
            grabImage(app.contentItem).save(folder + "/keys_" + data.menu + "_" + app.width + ".png")
        }
        keyClick(Qt.Key_Down)
        tryVerify(() => focusedItem() === part(holder, data.entries[1]), patience,
                  "Down goes to the next entry (" + focusedItem() + ")")
        verifyFocusShown()
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible, patience, "Escape closes the menu")
        compare(NavigationService.currentRouteName, "myLists")
    }
}
