import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroHomeTest

// The hub at each size class: which tiles it shows and where they lead, and when a layout is
// built afresh.
TestCase {
    id: testCase

    name: "HomeLayouts"
    when: windowShown

    property var window: null

    readonly property var tileRoutes: ({
        newSessionTile: "newSessionModuleSelect",
        previousSessionsTile: "previousSessions",
        searchByKeywordTile: "searchByKeyword",
        myListsTile: "myLists",
        myNotesTile: "myNotes"
    })

    function currentPage() {
        return findChild(window.contentItem, "routeStack").currentItem
    }

    function waitForRoute(name) {
        tryVerify(() => NavigationService.currentRouteName === name, 5000,
                  "route " + name + " not reached (on " + NavigationService.currentRouteName + ")")
        tryVerify(() => currentPage() && !currentPage().StackView.view.busy, 3000)
    }

    function openHome(width, height) {
        window.width = width
        window.height = height
        const previous = currentPage()
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
        tryVerify(() => currentPage() !== previous, 3000, "a new home screen")
        tryVerify(() => findChild(currentPage(), "hub") !== null, 10000, "the hub is shown")
        return findChild(currentPage(), "hubLayout")
    }

    function initTestCase() {
        const component = Qt.createComponent("qrc:/KavroHomeTest/harness/HomeTestWindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        // Keys go to the active window (a bare display has no window manager to activate it).
        window.requestActivate()
        tryVerify(() => window.active, 20000, "the window is active")
    }

    function cleanupTestCase() {
        window.destroy()
    }

    function test_tilesOfEachLayout_data() {
        return [
            { tag: "phone", width: 375, height: 812, layout: "homeViewMobile", drawn: false },
            { tag: "tablet", width: 768, height: 1024, layout: "homeViewTablet", drawn: false },
            { tag: "desktop", width: 1280, height: 800, layout: "homeViewDesktop", drawn: true }
        ]
    }

    function test_tilesOfEachLayout(data) {
        const layout = openHome(data.width, data.height)
        tryVerify(() => layout.item !== null)
        compare(layout.item.objectName, data.layout)
        // The drawn desktop tiles carry no picture of their own.
        compare(findChild(layout.item, "myListsTile").picture === undefined, data.drawn)

        const directory = HomeTestSupport.screenshotDirectory()
        if (directory !== "") {
            wait(2000)  // every entrance has played
            grabImage(window.contentItem).save(directory + "/home_" + data.width + ".png")
        }

        const version = findChild(layout.item, "versionLabel")
        verify(version.visible)
        compare(findChild(version, "versionText").text, "Kavro V1.2.0")
        for (const tileName in tileRoutes) {
            const tile = findChild(layout.item, tileName)
            verify(tile, tileName)
            tryVerify(() => tile.visible && tile.width > 0 && tile.height > 0, 5000, tileName)  // once its entrance has played
            mouseClick(tile)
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
        const layout = openHome(data.width, data.height)
        tryVerify(() => layout.item !== null)
        const tile = name => findChild(layout.item, name)
        const ringOf = name => findChild(tile(name), "focusRing")
        for (const name in tileRoutes)
            tryVerify(() => tile(name).opacity === 1, 5000, name + " has come in")
        tile("newSessionTile").forceActiveFocus(Qt.TabFocusReason)
        verify(ringOf("newSessionTile").visible)
        for (const [from, key, to] of data.moves) {
            verify(tile(from).activeFocus, from + " has the keys")
            keyClick(key)
            tryVerify(() => tile(to).activeFocus, 2000, "the arrow moves from " + from + " to " + to)
            verify(ringOf(to).visible, "the ring on " + to)
            verify(!ringOf(from).visible, "no ring left on " + from)
        }
        const directory = HomeTestSupport.screenshotDirectory()
        if (directory !== "") {
            wait(300)
            grabImage(window.contentItem).save(directory + "/home_focus_" + data.width + ".png")
        }
        const last = data.moves[data.moves.length - 1][2]
        keyClick(Qt.Key_Return)
        waitForRoute(tileRoutes[last])
        NavigationService.pop()
        waitForRoute("home")
    }

    function test_layoutFollowsTheWidthClasses() {
        const layout = openHome(375, 812)
        const expected = [[600, "homeViewMobile"], [601, "homeViewTablet"], [900, "homeViewTablet"],
                          [901, "homeViewDesktop"], [1280, "homeViewDesktop"], [599, "homeViewMobile"]]
        for (const [width, name] of expected) {
            window.width = width
            tryVerify(() => layout.item && layout.item.objectName === name, 2000, width + " → " + name)
        }
    }

    function test_returningFromAFeatureKeepsTheLayoutAndItsEntrance() {
        const layout = openHome(800, 900)
        tryVerify(() => layout.item !== null)
        const tablet = layout.item
        const tile = findChild(tablet, "newSessionTile")
        tryCompare(tile, "opacity", 1, 3000)

        mouseClick(tile)
        waitForRoute("newSessionModuleSelect")
        NavigationService.pop()
        waitForRoute("home")
        verify(layout.item === tablet, "the same layout after a rebuild")
        compare(tile.opacity, 1)

        window.width = 1000
        tryVerify(() => layout.item !== tablet && layout.item.objectName === "homeViewDesktop")
        // The new layout plays its entrance: its tiles start transparent.
        verify(findChild(layout.item, "newSessionTile").opacity < 1)
    }
}
