import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest

// A test case over the real root view against the local back-end, with the helpers of the
// screen tests. Each test starts on `firstRoute` with the back-end and the store as they start
// (`prepare()` runs in between, for a sign-in, say).
TestCase {
    id: testCase

    property var app: null
    property int appWidth: 375
    property int appHeight: 812
    property string firstRoute: "introScreen"
    // How long a test waits for something that must come (a route, a sheet, an answer of the
    // back-end, an animation): generous, and stretched by the tests' time factor.
    readonly property int patience: TestTime.patience

    // Arranges what the test needs before its first route opens.
    function prepare() {}

    when: windowShown

    function initTestCase() {
        const component = Qt.createComponent("qrc:/Kavro/App/App.qml")
        compare(component.status, Component.Ready, component.errorString())
        app = component.createObject(null, { width: appWidth, height: appHeight, visible: true })
        verify(app)
        // Keys go to the active window (a real display has no window manager to activate it).
        app.requestActivate()
        tryVerify(() => app.active, patience, "the window is active")
        // The root view opens on the splash, which leaves once it has decided where to go; a
        // test navigates only after that.
        tryVerify(() => NavigationService.currentRouteName !== "splash", patience, "the splash decision")
    }

    function cleanupTestCase() {
        waitForBackgroundBuilding()
        NavigationService.pushNamedAndRemoveAll("introScreen")
        // The screen is made asynchronously: the window goes only once it stands and has built
        // what it builds after it shows, so that nothing is still being made when the engine ends.
        waitForRoute("introScreen")
        waitForBackgroundBuilding()
        app.destroy()
    }

    function init() {
        startAgain()
    }

    // Starts again on `route` (the first route when none is given) with the back-end and the
    // store as they start, as each test does: for a test that runs its steps again, at another
    // window size say, or from a fresh back-end midway.
    function startAgain(route) {
        const target = route || firstRoute
        // The screens shown go below: what they still build goes first.
        waitForBackgroundBuilding()
        // What the screens shown still wait for is answered by the back-end they asked (its
        // held answers released): once the back-end starts again, it would refuse their
        // sign-in, and a screen still on its way out would report the refusal afterwards.
        AppTestBackend.releaseAnswers()
        waitForAnswers()
        AppTestBackend.reset()
        // Whatever the last test pressed, the keyboard is not in use as a test starts.
        AppTestBackend.startKeysAfresh()
        prepare()
        NavigationService.pushNamedAndRemoveAll(target)
        waitForRoute(target)
        // The route change closes the dialogs and sheets shown; until their exit transition
        // ends, a modal one still takes the clicks meant for the new screen.
        tryVerify(() => shownPopups().length === 0, patience, "the earlier popups are still shown")
    }

    // Proves that what the last steps set going has run its course: every request of the
    // application has its answer, handled, and the work queued meanwhile is done. Before a
    // check that something did NOT follow (no request, no navigation, no change of state); a
    // held answer (AppTestBackend.holdAnswers) is released first. A positive check waits on
    // its condition instead (tryVerify, tryCompare).
    function waitForAnswers() {
        // Not tryVerify: once its condition holds it evaluates it once more, and the events this
        // condition drains may send a new request in between, so the wait would fail at once.
        for (let round = 0; round < 2; ++round) {
            const answered = waitFor(() => {
                TestTime.drainEvents()
                return AppTestBackend.repliesInFlight() === 0
            })
            if (!answered)
                fail("the application's requests are answered; still in flight: " + AppTestBackend.requestsInFlight())
        }
        TestTime.drainEvents()
    }

    // Waits until `condition` holds; false once patience has run out. For a check that says
    // what the screen shows instead when it fails.
    function waitFor(condition) {
        return TestTime.waitFor(condition)
    }

    // The toasts shown and the requests still unanswered: for the message of a wait that
    // failed, with what the screen itself shows.
    function appStatus() {
        return "toasts: " + AppTestBackend.toastsShown() + ", requests in flight: [" + AppTestBackend.requestsInFlight() + "]"
    }

    // Waits until the engine builds nothing in the background: a view makes the rows just
    // outside it (the player its next page, a list the rows below the fold) after it shows, and
    // a screen taken away in the middle of that leaves the engine counting an object as being
    // made until it ends, which it then reports as a warning. Before a test leaves its screens.
    function waitForBackgroundBuilding() {
        tryVerify(() => TestTime.objectsIncubating() === 0, patience,
                  TestTime.objectsIncubating() + " objects still being built in the background")
    }

    // The toast on screen, "" when none.
    function toast() {
        return ToastService.visible ? ToastService.message : ""
    }

    // Waits for the next toast (after those the test's earlier waits took since the back-end's
    // last reset) with that message. It need not be on screen any more: a toast's time runs on
    // the real clock.
    function waitForToast(message) {
        let index = -1
        tryVerify(() => (index = AppTestBackend.toastsToTake().indexOf(message)) >= 0, patience,
                  "toast " + message + " (shown: " + AppTestBackend.toastsShown() + ")")
        AppTestBackend.takeToasts(index + 1)
    }

    // The same for the snack bars.
    function waitForSnackbar(message) {
        let index = -1
        tryVerify(() => (index = AppTestBackend.snackbarsToTake().indexOf(message)) >= 0, patience,
                  "snack bar " + message + " (shown: " + AppTestBackend.snackbarsShown() + ")")
        AppTestBackend.takeSnackbars(index + 1)
    }

    // The popups (and their modal veils) still drawn over the screens.
    function shownPopups() {
        const overlay = app.Overlay.overlay
        const shown = []
        for (let i = 0; i < overlay.children.length; ++i) {
            const child = overlay.children[i]
            if (child.visible)
                shown.push(String(child) + (child.children.length > 0 ? " holding " + child.children[0] : ""))
        }
        return shown
    }

    function currentPage() {
        return findChild(app.contentItem, "routeStack").currentItem
    }

    function waitForRoute(name) {
        tryVerify(() => NavigationService.currentRouteName === name, patience,
                  "route " + name + " not reached (on " + NavigationService.currentRouteName + ")")
        tryVerify(() => currentPage() && !findChild(app.contentItem, "routeStack").busy, patience)
        // The home screen loads the application information and the avatar as it opens: wait
        // for both answers, which the next test's back-end reset would otherwise meet.
        if (name === "home") {
            tryVerify(() => !currentPage().controller.isLoading, patience)
            tryVerify(() => {
                const avatar = findChild(currentPage(), "avatar")
                return !avatar || !avatar.loading
            }, patience)
        }
        return currentPage()
    }

    function open(route, routeArguments) {
        NavigationService.pushNamed(route, routeArguments || {})
        return waitForRoute(route)
    }

    // A descendant by objectName.
    function part(page, objectName) {
        const item = findChild(page, objectName)
        verify(item, "no " + objectName + " on the page")
        return item
    }

    // The visible descendants of `root` that assistive tools know by `name`, in depth-first
    // order: those of that `role` (an Accessible role) when given, else the controls (texts
    // and pictures left out).
    function controlsNamed(root, name, role) {
        const found = []
        const matches = item => {
            if (AppTestBackend.accessibleName(item) !== name)
                return false
            const itemRole = AppTestBackend.accessibleRole(item)
            return role === undefined ? itemRole !== Accessible.StaticText && itemRole !== Accessible.Graphic
                                      : itemRole === role
        }
        const visit = item => {
            if (!item || !item.visible)
                return
            if (matches(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(root)
        return found
    }

    // The one visible control that assistive tools know by `name` (and `role`).
    function control(root, name, role) {
        const found = controlsNamed(root, name, role)
        verify(found.length === 1, found.length + " controls named " + name)
        return found[0]
    }

    // Focuses a text field with a click and types into it, as a user would.
    function typeInto(field, text) {
        mouseClick(field)
        for (const character of text)
            keyClick(character)
    }

    // Types into each field of a form (named parts of `root` with their texts, in order) and
    // presses Enter in it: Enter in the earlier fields sends nothing; in the last one it presses
    // the form's main button, which sends its request.
    function enterInEachField(root, fields) {
        for (let i = 0; i < fields.length; ++i) {
            const name = fields[i][0]
            const field = part(root, name)
            typeInto(field, fields[i][1])
            // A whole code hands the keys on to the next control: a click brings them back.
            if (!field.input.activeFocus)
                mouseClick(field)
            verify(field.input.activeFocus, name + " takes the keys")
            const before = AppTestBackend.requestCount()
            keyClick(Qt.Key_Return)
            if (i < fields.length - 1) {
                waitForAnswers()
                compare(AppTestBackend.requestCount(), before, "Enter in " + name + " sends nothing")
            } else {
                tryVerify(() => AppTestBackend.requestCount() > before, patience,
                          "Enter in " + name + " presses the form's button")
            }
        }
    }

    // The open sheet of that objectName among the navigator's overlays, once it is up.
    function sheetNamed(objectName) {
        let sheet = null
        tryVerify(() => {
            const overlays = findChild(app.contentItem, "routeStack").overlays
            sheet = null
            for (const id in overlays) {
                if (overlays[id].objectName === objectName)
                    sheet = overlays[id]
            }
            return sheet !== null && sheet.opened
        }, patience, objectName)
        return sheet
    }

    // Whether the whole of `item` lies inside the visible part of `view`.
    function inView(item, view) {
        const top = item.mapToItem(view, 0, 0).y
        return top >= -0.5 && top + item.height <= view.height + 0.5
    }

    // Scrolls the areas that hold the item until it is in view, as a user would.
    function reveal(item) {
        for (let area = item.parent; area; area = area.parent) {
            if (area.contentY === undefined || area.contentHeight === undefined || area.contentItem === undefined)
                continue
            const top = item.mapToItem(area.contentItem, 0, 0).y
            const bottom = top + item.height
            const viewTop = area.contentY
            if (top >= viewTop && bottom <= viewTop + area.height)
                continue
            const wanted = top - (area.height - item.height) / 2
            area.contentY = Math.max(area.originY, Math.min(wanted, area.originY + area.contentHeight - area.height))
        }
    }

    // The focus rings drawn now over the screens and popups.
    function shownRings(root, out) {
        root = root || app.contentItem.parent
        out = out || []
        if (!root.visible)
            return out
        if (root.objectName === "focusRing")
            out.push(root)
        for (let i = 0; i < root.children.length; ++i)
            shownRings(root.children[i], out)
        return out
    }

    // Gives `item` the keys as Tab does when it reaches it, with the keyboard in use (a key
    // pressed that does nothing else): its ring shows.
    function keysOn(item) {
        item.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Shift)
        tryVerify(() => FocusOwner.keyboardInUse && item.activeFocus, patience, "the keys on " + item)
    }

    // The item that takes the keys now.
    function focusedItem() {
        return app.activeFocusItem
    }

    // Exactly one focus ring is drawn, and it stands over the item that takes the keys.
    function verifyFocusShown() {
        const item = focusedItem()
        const rings = shownRings()
        compare(rings.length, 1, "one ring shown, on " + item + " in " + item.parent + " in "
                + (item.parent ? item.parent.parent : null) + " (" + rings + ")")
        const ring = rings[0].mapToItem(null, 0, 0)
        const box = item.mapToItem(null, 0, 0)
        verify(ring.x < box.x + Math.max(item.width, 1) && box.x < ring.x + rings[0].width
               && ring.y < box.y + Math.max(item.height, 1) && box.y < ring.y + rings[0].height,
               "the ring stands over " + item)
    }

    // Presses Tab (Shift+Tab when `backwards`) until `wanted` (an item, or a test of the focused
    // item) takes the keys, checking at each stop on the way that its focus ring shows.
    function tabTo(wanted, backwards, limit) {
        const reached = typeof wanted === "function" ? wanted : item => item === wanted
        for (let presses = 0; presses < (limit || 60); ++presses) {
            const before = focusedItem()
            keyClick(backwards ? Qt.Key_Backtab : Qt.Key_Tab)
            tryVerify(() => focusedItem() !== before, patience, "Tab moves the focus on from " + before)
            verifyFocusShown()
            verify(AppTestBackend.accessibleName(focusedItem()).length > 0, "a name for " + focusedItem())
            if (reached(focusedItem()))
                return focusedItem()
        }
        fail("Tab never reached " + wanted)
    }

    // Waits until the item and every item above it are laid out: a layout places its items
    // only when the window next polishes, which a loaded machine does late, and a click aimed
    // before then lands where the item was.
    function waitForLayout(item) {
        tryVerify(() => !TestTime.layoutPending(item), patience, "laid out: " + item)
    }

    // Presses the item and holds it until the tap handler that takes the press (its own or its
    // nearest container's) counts a long press, then lets go.
    function holdOn(item) {
        let handler = null
        for (let holder = item; holder && !handler; holder = holder.parent) {
            for (let i = 0; holder.data && i < holder.data.length; ++i) {
                const candidate = holder.data[i]
                if (candidate.longPressThreshold !== undefined && candidate.enabled)
                    handler = candidate
            }
        }
        verify(handler, "a tap handler takes the press on " + item)
        waitForLayout(item)
        reveal(item)
        mousePress(item)
        // An ExclusiveTapHandler says when it has counted the long press.
        tryVerify(() => handler.heldLong !== undefined ? handler.heldLong
                                                        : handler.timeHeld > handler.longPressThreshold + 0.1,
                  patience, "held long on " + item)
        mouseRelease(item)
    }

    function click(item) {
        waitForLayout(item)
        verify(item.visible, "not shown: " + item + " " + item.objectName + " \"" + AppTestBackend.accessibleName(item) + "\"")
        reveal(item)
        mouseClick(item)
    }
}
