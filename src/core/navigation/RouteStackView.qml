import QtQuick
import QtQuick.Controls
import Kavro.Core

// Mirrors NavigationService: its route stack as pages with their transitions, its overlays as
// popups above them. The tagged items of a route change fly between the pages (HeroTag), and
// the system back (Escape, the Back key) goes to the navigator.
Item {
    id: root

    readonly property alias depth: stack.depth
    readonly property alias currentItem: stack.currentItem
    readonly property alias heroes: heroes
    // Durations of the page transitions, in milliseconds.
    readonly property int standardDuration: 300
    readonly property int slideDuration: 350

    // Open popups by overlay id.
    property var overlays: ({})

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
        heroes.fly(leaving, item, durationOf(kind))
    }

    function showPopped(keptDepth: int, kind: int) {
        stack.kind = kind
        const leaving = stack.currentItem
        stack.pop(stack.get(keptDepth - 1), operationFor(kind))
        heroes.fly(leaving, stack.currentItem, durationOf(kind))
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
            // A popup closed by the user (Escape, a tap outside) leaves the navigator too.
            popup.closed.connect(() => {
                NavigationService.closeOverlay(id)
                popup.destroy()
            })
            root.overlays[id] = popup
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
