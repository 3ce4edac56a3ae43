import QtQuick
import QtTest
import Kavro.Core
import KavroAppTest

// Two pages resting at the overlay's origin, as in the page stack: the leaving page's tagged
// item at the top left, the coming page's at the bottom right.
Item {
    id: area

    width: 400
    height: 600

    Component {
        id: pageComponent
        HeroTestPage {}
    }

    Component {
        id: shuttleComponent
        Rectangle {
            required property Item hero
            objectName: "shuttle"
            color: "green"
        }
    }

    HeroOverlay {
        id: heroes
        anchors.fill: parent
        z: 1
    }

    TestCase {
        name: "HeroOverlay"
        when: windowShown

        // How long a wait for something that must come may last.
        readonly property int patience: TestTime.patience

        property HeroTestPage fromPage
        property HeroTestPage toPage

        function init() {
            const size = { width: area.width, height: area.height }
            fromPage = createTemporaryObject(pageComponent, area, Object.assign({ color: "red" }, size))
            fromPage.tagged.x = 10
            fromPage.tagged.y = 10
            fromPage.tagged.width = 100
            fromPage.tagged.height = 40
            toPage = createTemporaryObject(pageComponent, area, Object.assign({ color: "blue" }, size))
            toPage.tagged.x = 250
            toPage.tagged.y = 500
            toPage.tagged.width = 140
            toPage.tagged.height = 60
        }

        function cleanup() {
            heroes.land()
        }

        function flightsInAir() {
            return Array.from(heroes.children).filter(flight => flight.inAir)
        }

        function colorAt(x, y) {
            return grabImage(area).pixel(x, y)
        }

        function test_flightHidesBothItemsAndShowsThemAfterLanding() {
            heroes.fly(fromPage, toPage, 60000)
            const flights = flightsInAir()
            compare(flights.length, 1)
            compare(flights[0].from, Qt.rect(10, 10, 100, 40))
            compare(flights[0].to, Qt.rect(250, 500, 140, 60))
            // At the start the leaving item's picture stands in its place; the coming item waits.
            verify(Qt.colorEqual(colorAt(60, 30), "red"))
            verify(!Qt.colorEqual(colorAt(320, 530), "blue"))

            heroes.land()
            compare(flightsInAir().length, 0)
            verify(Qt.colorEqual(colorAt(60, 30), "red"))
            verify(Qt.colorEqual(colorAt(320, 530), "blue"))
        }

        function test_flightMovesToTheComingItemAndLands() {
            // A long flight, to see it between both places whatever the machine's speed.
            heroes.fly(fromPage, toPage, 60000)
            const flight = flightsInAir()[0]
            tryVerify(() => flight.x > 10, patience, "on its way")
            verify(flight.x < 250, "in the air between both places")
            heroes.land()
            // A short one lands by itself.
            heroes.fly(fromPage, toPage, 300)
            tryVerify(() => flightsInAir().length === 0, patience)
            verify(Qt.colorEqual(colorAt(320, 530), "blue"))
        }

        function test_flightFollowsTheComingPageLayingItselfOut() {
            heroes.fly(fromPage, toPage, 60000)
            toPage.tagged.y = 300
            const flight = flightsInAir()[0]
            tryCompare(flight, "to", Qt.rect(250, 300, 140, 60), patience)
        }

        function test_nothingFliesWithoutATagOnBothPagesOrWithoutTransition_data() {
            return [
                { tag: "coming page untagged", fromTag: "buttonHero", toTag: "", duration: 300 },
                { tag: "leaving page untagged", fromTag: "", toTag: "buttonHero", duration: 300 },
                { tag: "other tags", fromTag: "a", toTag: "b", duration: 300 },
                { tag: "no transition", fromTag: "buttonHero", toTag: "buttonHero", duration: 0 },
            ]
        }

        function test_nothingFliesWithoutATagOnBothPagesOrWithoutTransition(data) {
            fromPage.tag = data.fromTag
            toPage.tag = data.toTag
            heroes.fly(fromPage, toPage, data.duration)
            compare(flightsInAir().length, 0)
            verify(Qt.colorEqual(colorAt(60, 30), "red"))
            verify(Qt.colorEqual(colorAt(320, 530), "blue"))
        }

        function test_newRouteChangeLandsTheFlightInTheAir() {
            heroes.fly(fromPage, toPage, 60000)
            const first = flightsInAir()[0]
            heroes.fly(toPage, fromPage, 60000)
            verify(!first.inAir)
            const second = flightsInAir()
            compare(second.length, 1)
            compare(second[0].source, toPage.tagged)
        }

        function test_shuttleFliesInPlaceOfThePictures() {
            toPage.shuttle = shuttleComponent
            heroes.fly(fromPage, toPage, 60000)
            const flight = flightsInAir()[0]
            const shuttle = findChild(flight, "shuttle")
            verify(shuttle)
            compare(shuttle.hero, toPage.tagged)
            compare(Qt.size(shuttle.width, shuttle.height), Qt.size(flight.width, flight.height))
            verify(Qt.colorEqual(colorAt(60, 30), "green"))
            verify(!Qt.colorEqual(colorAt(320, 530), "blue"))
            heroes.land()
            verify(Qt.colorEqual(colorAt(60, 30), "red"))
            verify(Qt.colorEqual(colorAt(320, 530), "blue"))
        }

        function test_pageGoneInFlightIsHarmless() {
            heroes.fly(fromPage, toPage, 200)
            toPage.destroy()
            fromPage.destroy()
            tryVerify(() => flightsInAir().length === 0, patience)
        }
    }
}
