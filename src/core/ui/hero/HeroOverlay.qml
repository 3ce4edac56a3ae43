import QtQuick
import Kavro.Core

// Flies the tagged items of a route change (HeroTag) above the pages: each one goes from its
// place on the page that leaves into its place on the page that comes, over the route's
// transition. Lies exactly over the page stack, whose pages rest at its origin. Its children
// are the flights in the air.
Item {
    id: root

    // Starts the flights between two pages; those still in the air land at once.
    function fly(fromPage: Item, toPage: Item, duration: int) {
        land()
        if (duration <= 0)
            return
        for (const pair of HeroRegistry.flights(fromPage, toPage)) {
            flightComponent.createObject(root, {
                source: pair.source, target: pair.target, shuttle: pair.shuttle,
                sourcePage: fromPage, targetPage: toPage, duration: duration
            })
        }
    }

    function land() {
        const flights = root.children
        for (let i = 0; i < flights.length; ++i)
            (flights[i] as HeroFlight).land()
    }

    Component {
        id: flightComponent
        HeroFlight {}
    }
}
