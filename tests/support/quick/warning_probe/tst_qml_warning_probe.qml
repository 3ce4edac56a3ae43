import QtQuick
import QtTest

// Raises a QML warning, and must therefore fail: every Quick Test program runs it once to show
// that it fails on QML warnings (kavro_add_quick_test).
TestCase {
    id: probe

    name: "QmlWarningProbe"

    function test_aQmlWarningFailsTheTest() {
        // Each size follows the other: a binding loop.
        const looping = Qt.createQmlObject("import QtQuick; Item { width: height + 1; height: width + 1 }", probe)
        looping.destroy()
    }
}
