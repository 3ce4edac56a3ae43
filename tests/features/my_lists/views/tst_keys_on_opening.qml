import QtQuick
import QtQuick.Controls
import Kavro.Core
import KavroAppTest

// The keyword search takes the keys as it opens: its field has the focus, and what is typed
// while the screen is still coming in lands in it.
AppTestCase {
    name: "KeysOnOpening"
    firstRoute: "home"

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function test_theSearchFieldHasTheFocusOnceTheScreenIsShown() {
        const page = open("searchByKeyword")
        const field = part(page, "searchField")
        tryVerify(() => field.activeFocus, patience, "the search field takes the focus")
        verifyFocusShown()
    }

    function test_keysTypedWhileTheSearchOpensReachItsField() {
        NavigationService.pushNamed("searchByKeyword")
        // Typed at once, while the page is still coming in.
        for (const character of "coeur")
            keyClick(character)
        const page = waitForRoute("searchByKeyword")
        compare(part(page, "searchField").text, "coeur")
    }
}
