import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroHomeTest

// The hub at each size class: which tiles it shows and where they lead, and when a layout is
// built afresh.
HomeTestCase {
    id: testCase

    name: "HomeLayouts"

    readonly property var tileRoutes: ({
        newSessionTile: "newSessionModuleSelect",
        previousSessionsTile: "previousSessions",
        searchByKeywordTile: "searchByKeyword",
        myListsTile: "myLists",
        myNotesTile: "myNotes"
    })

    function openHub(width, height) {
        app.width = width
        app.height = height
        openHome("hub")
        return findChild(currentPage(), "hubLayout")
    }

    // Waits until every tile of the layout has played its entrance.
    function waitForTiles(layout) {
        for (const name in tileRoutes) {
            const tile = findChild(layout.item, name)
            verify(tile, name)
            tryCompare(tile, "opacity", 1, patience)
        }
    }

    function test_tilesOfEachLayout_data() {
        return [
            { tag: "phone", width: 375, height: 812, layout: "homeViewMobile", drawn: false },
            { tag: "tablet", width: 768, height: 1024, layout: "homeViewTablet", drawn: false },
            { tag: "desktop", width: 1280, height: 800, layout: "homeViewDesktop", drawn: true }
        ]
    }

    function test_tilesOfEachLayout(data) {
        const layout = openHub(data.width, data.height)
        tryVerify(() => layout.item !== null, patience)
        compare(layout.item.objectName, data.layout)
        // The drawn desktop tiles carry no picture of their own.
        compare(findChild(layout.item, "myListsTile").picture === undefined, data.drawn)

        waitForTiles(layout)
        screenshot("home")

        const version = findChild(layout.item, "versionLabel")
        verify(version.visible)
        compare(findChild(version, "versionText").text, "Kavro V1.2.0")
        for (const tileName in tileRoutes) {
            const tile = findChild(layout.item, tileName)
            verify(tile, tileName)
            tryVerify(() => tile.visible && tile.width > 0 && tile.height > 0, patience, tileName)  // once its entrance has played
            click(tile)
            waitForRoute(tileRoutes[tileName])
            compare(NavigationService.routeNames(), ["home", tileRoutes[tileName]])
            NavigationService.pop()
            waitForRoute("home")
        }
    }

    // The arrows move the keys between neighbouring tiles in each layout's own arrangement; the
    // tile that takes them shows its ring, and Enter opens its feature.
    function test_arrowsMoveBetweenTheTiles_data() {
        return [
            { tag: "phone", width: 375, height: 812, moves: [
                ["newSessionTile", Qt.Key_Down, "previousSessionsTile"],
                ["previousSessionsTile", Qt.Key_Down, "searchByKeywordTile"],
                ["searchByKeywordTile", Qt.Key_Down, "myListsTile"],
                ["myListsTile", Qt.Key_Right, "myNotesTile"],
                ["myNotesTile", Qt.Key_Left, "myListsTile"],
                ["myListsTile", Qt.Key_Up, "searchByKeywordTile"],
                ["searchByKeywordTile", Qt.Key_Up, "previousSessionsTile"],
                ["previousSessionsTile", Qt.Key_Up, "newSessionTile"]] },
            { tag: "tablet", width: 768, height: 1024, moves: [
                ["newSessionTile", Qt.Key_Right, "myListsTile"],
                ["myListsTile", Qt.Key_Down, "myNotesTile"],
                ["myNotesTile", Qt.Key_Left, "newSessionTile"],
                ["newSessionTile", Qt.Key_Down, "previousSessionsTile"],
                ["previousSessionsTile", Qt.Key_Down, "searchByKeywordTile"],
                ["searchByKeywordTile", Qt.Key_Up, "previousSessionsTile"],
                ["previousSessionsTile", Qt.Key_Up, "newSessionTile"]] },
            { tag: "desktop", width: 1280, height: 800, moves: [
                ["newSessionTile", Qt.Key_Right, "previousSessionsTile"],
                ["previousSessionsTile", Qt.Key_Down, "searchByKeywordTile"],
                ["searchByKeywordTile", Qt.Key_Down, "myNotesTile"],
                ["myNotesTile", Qt.Key_Left, "myListsTile"],
                ["myListsTile", Qt.Key_Up, "newSessionTile"],
                ["newSessionTile", Qt.Key_Down, "myListsTile"],
                ["myListsTile", Qt.Key_Right, "myNotesTile"],
                ["myNotesTile", Qt.Key_Up, "searchByKeywordTile"],
                ["searchByKeywordTile", Qt.Key_Left, "newSessionTile"]] }
        ]
    }

    function test_arrowsMoveBetweenTheTiles(data) {
        const layout = openHub(data.width, data.height)
        tryVerify(() => layout.item !== null, patience)
        const tile = name => findChild(layout.item, name)
        const ringOf = name => findChild(tile(name), "focusRing")
        for (const name in tileRoutes)
            tryVerify(() => tile(name).opacity === 1, patience, name + " has come in")
        keysOn(tile("newSessionTile"))
        verify(ringOf("newSessionTile").visible)
        for (const [from, key, to] of data.moves) {
            verify(tile(from).activeFocus, from + " has the keys")
            keyClick(key)
            tryVerify(() => tile(to).activeFocus, patience, "the arrow moves from " + from + " to " + to)
            verify(ringOf(to).visible, "the ring on " + to)
            verify(!ringOf(from).visible, "no ring left on " + from)
        }
        screenshot("home_focus")
        const last = data.moves[data.moves.length - 1][2]
        keyClick(Qt.Key_Return)
        waitForRoute(tileRoutes[last])
        NavigationService.pop()
        waitForRoute("home")
    }

    function test_layoutFollowsTheWidthClasses() {
        const layout = openHub(375, 812)
        const expected = [[600, "homeViewMobile"], [601, "homeViewTablet"], [900, "homeViewTablet"],
                          [901, "homeViewDesktop"], [1280, "homeViewDesktop"], [599, "homeViewMobile"]]
        for (const [width, name] of expected) {
            app.width = width
            tryVerify(() => layout.item && layout.item.objectName === name, patience, width + " → " + name)
        }
    }

    function test_returningFromAFeatureKeepsTheLayoutAndItsEntrance() {
        const layout = openHub(800, 900)
        tryVerify(() => layout.item !== null, patience)
        const tablet = layout.item
        const tile = findChild(tablet, "newSessionTile")
        tryCompare(tile, "opacity", 1, patience)

        click(tile)
        waitForRoute("newSessionModuleSelect")
        NavigationService.pop()
        waitForRoute("home")
        verify(layout.item === tablet, "the same layout after a rebuild")
        compare(tile.opacity, 1)

        // The new layout plays its entrance: its tiles start transparent (seen as it comes, so
        // that a slow machine cannot miss it).
        const opacities = []
        const seeTile = () => {
            const coming = layout.item ? findChild(layout.item, "newSessionTile") : null
            if (coming)
                opacities.push(coming.opacity)
        }
        layout.itemChanged.connect(seeTile)
        app.width = 1000
        tryVerify(() => layout.item !== tablet && layout.item.objectName === "homeViewDesktop", patience)
        layout.itemChanged.disconnect(seeTile)
        verify(opacities.length > 0 && opacities[opacities.length - 1] < 1, "the tiles came in at " + opacities)
    }
}
