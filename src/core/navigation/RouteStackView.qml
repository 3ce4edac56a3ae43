pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Kavro.Core

// Mirrors NavigationService: its route stack as pages with their transitions, its overlays as
// popups above them. The tagged items of a route change fly between the pages (HeroTag), and
// the system back (Escape, the Back key) goes to the navigator.
//
// A route pushed while an overlay is open stands above that overlay, as the navigator has it
// (the note-photo viewer over the notes sheet): its page is shown in a full-window layer of the
// popups, opened after the overlay and so drawn above it, and the overlay is there again,
// untouched, once the route has gone.
Item {
    id: root

    readonly property int depth: stack.depth + raised.length
    readonly property Item currentItem: raised.length > 0 ? raised[raised.length - 1].page : stack.currentItem
    // A page change is under way (a transition runs).
    readonly property bool busy: stack.busy || raised.some(layer => !layer.settled)
    readonly property alias heroes: heroes
    // Durations of the page transitions, in milliseconds.
    readonly property int standardDuration: 300
    readonly property int slideDuration: 350

    // Open popups by overlay id.
    property var overlays: ({})
    // The layers of the routes that stand above overlays, bottom first (above the page stack's).
    property var raised: []

    StackView {
        id: stack

        // The transition of the route being pushed or popped.
        property int kind: PageKind.Plain

        anchors.fill: parent
        focus: true

        // Keys a page leaves unused reach the page stack.
        Keys.onEscapePressed: event => event.accepted = NavigationService.handleBack()
        Keys.onBackPressed: event => event.accepted = NavigationService.handleBack()

        pushEnter: kind === PageKind.Fade ? fadeIn : kind === PageKind.IosStyle ? slideInFromRight : riseIn
        pushExit: kind === PageKind.IosStyle ? slideBehind : stayStill
        popEnter: kind === PageKind.IosStyle ? slideBackFromBehind : stayStill
        popExit: kind === PageKind.Fade ? fadeOut : kind === PageKind.IosStyle ? slideOutToRight : sinkOut
        replaceEnter: pushEnter
        replaceExit: stayStill
    }

    HeroOverlay {
        id: heroes
        anchors.fill: stack
    }

    // Fade-upwards: the page rises a quarter of its height while it fades in.
    Transition {
        id: riseIn
        ParallelAnimation {
            NumberAnimation { property: "y"; from: stack.height * 0.25; to: 0; duration: root.standardDuration; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.InQuad }
        }
    }
    Transition {
        id: sinkOut
        ParallelAnimation {
            NumberAnimation { property: "y"; from: 0; to: stack.height * 0.25; duration: root.standardDuration; easing.type: Easing.InCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.standardDuration; easing.type: Easing.InQuad }
        }
    }
    Transition {
        id: fadeIn
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.standardDuration }
    }
    Transition {
        id: fadeOut
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.standardDuration }
    }
    Transition {
        id: slideInFromRight
        NumberAnimation { property: "x"; from: stack.width; to: 0; duration: root.slideDuration; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideOutToRight
        NumberAnimation { property: "x"; from: 0; to: stack.width; duration: root.slideDuration; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideBehind
        NumberAnimation { property: "x"; from: 0; to: -stack.width / 3; duration: root.slideDuration; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideBackFromBehind
        NumberAnimation { property: "x"; from: -stack.width / 3; to: 0; duration: root.slideDuration; easing.type: Easing.OutCubic }
    }
    Transition {
        id: stayStill
        PauseAnimation { duration: root.standardDuration }
    }

    function operationFor(kind: int): int {
        return kind === PageKind.NoTransition ? StackView.Immediate : StackView.Transition
    }

    function durationOf(kind: int): int {
        return kind === PageKind.NoTransition ? 0 : kind === PageKind.IosStyle ? slideDuration : standardDuration
    }

    // Route changes not yet shown. A page may navigate while the page stack is still building
    // it (the splash decision can end at once); the stack refuses a change in the middle of
    // another, so such a change waits until the current one is done.
    property var pendingChanges: []
    property bool changing: false

    function mirror(change) {
        pendingChanges.push(change)
        if (changing)
            return
        changing = true
        try {
            while (pendingChanges.length > 0)
                pendingChanges.shift()()
        } finally {
            changing = false
        }
    }

    function showPushed(id: int, keptDepth: int, page: url, kind: int, properties: var) {
        lowerTo(keptDepth)
        // Above an open overlay, or above a route that already stands above one.
        if (stack.depth > 0 && keptDepth === depth && (raised.length > 0 || Object.keys(overlays).length > 0)) {
            const below = raised.slice()
            for (const id in overlays)
                below.push(overlays[id])
            const layer = raisedRoute.createObject(root, { kind: kind, covered: below })
            const item = layer.show(page, properties)
            if (!item) {
                layer.destroy()
                return
            }
            raised = raised.concat([layer])
            NavigationService.attachView(id, item)
            return
        }
        stack.kind = kind
        const operation = operationFor(kind)
        let item = null
        const leaving = stack.currentItem
        if (keptDepth === stack.depth) {
            item = stack.push(page, properties, operation)
        } else if (keptDepth === 0) {
            item = stack.replace(null, page, properties, operation)
        } else {
            // The routes above the kept ones leave together: the page on top gives way to the
            // new one, and those between go at once without being shown again.
            item = stack.replace(stack.get(keptDepth), page, properties, operation)
        }
        NavigationService.attachView(id, item)
        // The page takes the keys at once, also while it still comes in, so that keys typed
        // meanwhile reach it; FocusOwner decides where on it they go.
        FocusOwner.routeShown(item, true)
        heroes.fly(leaving, item, durationOf(kind))
    }

    function showPopped(keptDepth: int, kind: int) {
        lowerTo(keptDepth)
        if (stack.depth <= keptDepth)
            return
        stack.kind = kind
        const leaving = stack.currentItem
        stack.pop(stack.get(keptDepth - 1), operationFor(kind))
        FocusOwner.routeShown(stack.currentItem, false)
        heroes.fly(leaving, stack.currentItem, durationOf(kind))
    }

    // Takes away the raised layers of the routes above the first `keptDepth` ones.
    function lowerTo(keptDepth: int) {
        while (raised.length > 0 && depth > keptDepth) {
            const layer = raised[raised.length - 1]
            raised = raised.slice(0, -1)
            layer.leave()
        }
    }

    Component {
        id: raisedRoute

        Popup {
            id: layer

            property int kind: PageKind.Plain
            property Item page: null
            // Its entrance is over.
            property bool settled: false
            // The popups under it (the overlays open when it came, and the layers below), each with
            // what it is given back once this layer leaves. Covered, they are neither modal nor
            // closed by a press outside them: a modal popup under another one keeps the wheel from
            // the one above, and a press on this layer is no press outside a sheet that waits.
            property var covered: []
            property var restore: []

            function cover() {
                const kept = []
                for (const popup of covered) {
                    if (!popup)
                        continue
                    kept.push({ popup: popup, modal: popup.modal, dim: popup.dim, closePolicy: popup.closePolicy })
                    popup.closePolicy = Popup.NoAutoClose
                    popup.dim = popup.dim
                    popup.modal = false
                }
                restore = kept
            }
            function uncover() {
                for (const entry of restore) {
                    if (!entry.popup)
                        continue
                    entry.popup.modal = entry.modal
                    entry.popup.dim = entry.dim
                    entry.popup.closePolicy = entry.closePolicy
                }
                restore = []
            }

            function show(url: url, properties: var): Item {
                const factory = Qt.createComponent(url)
                page = factory.status === Component.Ready ? factory.createObject(contentItem, properties) : null
                if (!page) {
                    console.warn("Route page could not be shown:", factory.errorString())
                    return null
                }
                page.anchors.fill = contentItem
                cover()
                open()
                return page
            }
            function leave() {
                settled = false
                // The popup it covered that stands highest takes the keys at once, not only once
                // this layer has faded out: an Escape pressed meanwhile closes that one.
                let below = null
                for (const entry of restore) {
                    if (entry.popup && entry.popup.opened)
                        below = entry.popup
                }
                const hadKeys = activeFocus
                uncover()
                close()
                if (below && hadKeys)
                    below.forceActiveFocus(Qt.PopupFocusReason)
            }

            parent: Overlay.overlay
            x: 0
            y: 0
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            padding: 0
            // The page takes every press; the overlays below it wait for it to leave.
            modal: true
            dim: false
            focus: true
            closePolicy: Popup.NoAutoClose
            background: null
            onOpened: settled = true
            onClosed: destroy()

            enter: Transition {
                NumberAnimation {
                    property: "opacity"
                    from: layer.kind === PageKind.NoTransition ? 1 : 0
                    to: 1
                    duration: layer.kind === PageKind.NoTransition ? 0 : 150
                }
                NumberAnimation {
                    target: layer.contentItem
                    property: layer.kind === PageKind.IosStyle ? "x" : "y"
                    from: layer.kind === PageKind.NoTransition || layer.kind === PageKind.Fade ? 0
                          : layer.kind === PageKind.IosStyle ? layer.width : layer.height * 0.25
                    to: 0
                    duration: layer.kind === PageKind.NoTransition ? 0 : root.durationOf(layer.kind)
                    easing.type: Easing.OutCubic
                }
            }
            exit: Transition {
                NumberAnimation {
                    property: "opacity"
                    to: 0
                    duration: layer.kind === PageKind.NoTransition ? 0 : root.standardDuration
                    easing.type: Easing.InQuad
                }
            }

            contentItem: Item {
                // The presses that nothing on the page took for itself end here: the sheet and
                // the screen under the layer see none of them.
                ExclusiveTapHandler {
                    acceptedButtons: Qt.AllButtons
                }
                // Keys the page leaves unused go to the navigator, as on the page stack.
                Keys.onEscapePressed: event => event.accepted = NavigationService.handleBack()
                Keys.onBackPressed: event => event.accepted = NavigationService.handleBack()
            }
        }
    }

    // A popup closed by the user (Escape, a tap outside) leaves the navigator too, and goes. A
    // handler of this view's, not a function connected to the popup: it runs only while the
    // view's context lives, so a window going away, which takes its popups down after the
    // view, runs nothing of it.
    Component {
        id: closeWatch

        Connections {
            required property int overlayId

            function onClosed() {
                NavigationService.closeOverlay(overlayId)
                target.destroy()
            }
        }
    }

    Connections {
        target: NavigationService

        function onRoutePushed(id: int, keptDepth: int, page: url, kind: int, properties: var) {
            root.mirror(() => root.showPushed(id, keptDepth, page, kind, properties))
        }

        function onRoutePopped(id: int, keptDepth: int, kind: int) {
            root.mirror(() => root.showPopped(keptDepth, kind))
        }

        function onOverlayOpened(id: int, component: url, properties: var, dismissible: bool) {
            const factory = Qt.createComponent(component)
            const popup = factory.status === Component.Ready ? factory.createObject(root, properties) : null
            if (!popup) {
                console.warn("Overlay could not be opened:", factory.errorString())
                NavigationService.closeOverlay(id)
                return
            }
            popup.closePolicy = dismissible ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
            // A sheet that runs requests learns its id, so that only it is ever closed for them.
            if ("overlayId" in popup)
                popup.overlayId = id
            closeWatch.createObject(popup, { target: popup, overlayId: id })
            root.overlays[id] = popup
            OverlayFocus.watch(popup, root)
            popup.open()
        }

        function onOverlayClosed(id: int) {
            const popup = root.overlays[id]
            delete root.overlays[id]
            if (popup)
                popup.close()
        }
    }
}
