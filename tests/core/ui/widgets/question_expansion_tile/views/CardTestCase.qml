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
            id: hostRoot
            property alias card: cardItem
            property var cardQuestion
            property string searchKeyword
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
                    question: hostRoot.cardQuestion
                    searchKeyword: hostRoot.searchKeyword
                }
            }
        }
    }

    // Shows the card of a question; `properties` are host inputs.
    function showCard(questionId, properties) {
        const props = properties || {}
        if (props.cardQuestion === undefined)
            props.cardQuestion = CardTestBackend.question(questionId)
        hostPage = createTemporaryObject(hostComponent, app.contentItem, props)
        verify(hostPage)
        return hostPage.card
    }

    function expand(card) {
        waitForLayout(card)
        mouseClick(part(card, "cardText"))
        // Open, and done moving.
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience)
        waitForLayout(part(card, "cardBody"))
    }

    // The open sheet of that objectName (sheets live in the window's overlay), once what it
    // loads as it opens has come.
    function sheet(objectName) {
        let found = null
        const isOpen = () => {
            found = findChild(app, objectName)
            return found && found.opened
        }
        for (let waited = 0; !isOpen() && waited < patience; waited += 50)
            wait(50)
        verify(isOpen(), "sheet " + objectName + " open (" + (found ? "visible " + found.visible + ", opened "
               + found.opened : "not made") + "; routes " + NavigationService.routeNames() + "; shown: "
               + shownPopups() + ")")
        waitForAnswers()
        return found
    }

    function sheetGone(objectName) {
        tryVerify(() => {
            const found = findChild(app, objectName)
            return !found || !found.visible
        }, patience, "sheet " + objectName + " closed")
    }

    // A delegate of a view (a ListView or a positioner), found among the view's own items.
    function delegate(view, objectName, mayBeMissing) {
        const holder = view.contentItem !== undefined && view.contentItem !== null && view.contentItem.children ? view.contentItem : view
        const search = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === objectName && child.visible)
                    return child
                const inner = search(child)
                if (inner)
                    return inner
            }
            return null
        }
        const found = search(holder)
        if (!mayBeMissing)
            verify(found, "no delegate " + objectName)
        return found
    }
}
