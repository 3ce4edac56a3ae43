import QtQuick
import QtQuick.Controls
import Kavro.Core
import KavroAppTest

// The keyword search takes the keys as it opens: its field has the focus, and what is typed
// while the screen is still coming in lands in it. Escape closes the topmost thing only.
AppTestCase {
    name: "KeysOnOpening"
    firstRoute: "home"

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function test_theSearchFieldHasTheFocusOnceTheScreenIsShown() {
        // The keyboard in use (a key pressed that does nothing else): the field shows its ring.
        keyClick(Qt.Key_Shift)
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

    // Escape over the tap-and-hold hint closes the hint only: the screen, its typed search and
    // its results stay; the next Escape leaves the screen.
    function test_escapeOnTheHintClosesOnlyTheHint() {
        const page = open("searchByKeyword")
        const field = part(page, "searchField")
        tryVerify(() => field.activeFocus, patience, "the search field takes the focus")
        for (const character of "signes")
            keyClick(character)
        keyClick(Qt.Key_Return)
        const results = part(page, "resultsList")
        tryVerify(() => results.visible && results.count > 0, patience, "the results")
        waitForAnswers()
        let frame = null
        tryVerify(() => (frame = findChild(results.itemAtIndex(0), "cardFrame")) !== null, patience)
        frame.toggle()
        tryVerify(() => page.hint.showGestureHint, patience, "the hint shows")

        keyClick(Qt.Key_Escape)
        tryVerify(() => !page.hint.showGestureHint, patience, "Escape closes the hint")
        waitForAnswers()
        compare(NavigationService.currentRouteName, "searchByKeyword")
        compare(field.text, "signes")
        verify(results.count > 0, "the results stay")
        tryVerify(() => AppTestBackend.storedValue("isGestureAlreadySeen") === "1", patience,
                  "closed for good, as a tap closes it")

        keyClick(Qt.Key_Escape)
        waitForRoute("home")
    }
}
