import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroCardTest

// A test case that shows one question card from the local back-end in a small host page over
// the root view, signed in as the demo user.
AppTestCase {
    id: testCase

    readonly property string demo: "demo@kavro.test"
    property var hostPage: null

    function prepare() {
        AppTestBackend.signIn(demo)
    }

    Component {
        id: hostComponent
        Rectangle {
            property alias card: cardItem
            anchors.fill: parent
            z: 5
            color: Theme.scaffoldBackground
            // The viewers open as routes under this page: it steps aside for them.
            visible: NavigationService.depth === 1
            Flickable {
                anchors.fill: parent
                contentHeight: cardItem.height + 32
                QuestionCardItem {
                    id: cardItem
                    objectName: "card"
                    x: 16
                    y: 16
                    width: parent.width - 32
                }
            }
        }
    }

    // Shows the card of a question; `properties` are host inputs.
    function showCard(questionId, properties) {
        const props = properties || {}
        hostPage = createTemporaryObject(hostComponent, app.contentItem)
        verify(hostPage)
        for (const key in props)
            hostPage.card[key] = props[key]
        hostPage.card.question = CardTestBackend.question(questionId)
        hostPage.card.state.start()
        return hostPage.card
    }

    function expand(card) {
        mouseClick(part(card, "cardText"))
        tryVerify(() => card.state.expanded && part(card, "cardBody").height > 50, patience)
    }

    // The open sheet of that objectName (sheets live in the window's overlay).
    function sheet(objectName) {
        let found = null
        tryVerify(() => {
            found = findChild(app.Overlay.overlay, objectName)
            return found && found.opened
        }, patience, "sheet " + objectName + " open")
        return found
    }

    function sheetGone(objectName) {
        tryVerify(() => {
            const found = findChild(app.Overlay.overlay, objectName)
            return !found || !found.visible
        }, patience, "sheet " + objectName + " closed")
    }

    function waitForToast(message) {
        tryVerify(() => ToastService.visible && ToastService.message === message, patience,
                  "toast " + message + " (shown: " + ToastService.message + ")")
    }
}
