import QtQuick
import Kavro.Core
import KavroAppTest

// A test case over the real root view, starting on the intro screen, with the helpers of the
// sign-in screen tests.
AppTestCase {
    // A caption or error line: shown with this text.
    function compareLine(line, text) {
        compare(line.shown, true)
        compare(line.text, text)
    }
}
