import QtQuick

// Builds its content from `sourceComponent` and reports its own life: `initState` once when it
// is inserted, before the content is first built, and `dispose` once when it is removed.
// `rebuild()` builds the content afresh; the content reaches it through a property
// `property DisposableStatefulBuilder builder` of its own, which the builder fills in.
// Bottom sheets and dialogs use `dispose` to learn that they were closed, so that a late
// answer of a request skips their own reactions.
Item {
    id: root

    property Component sourceComponent
    readonly property alias item: loader.item

    signal initState()
    signal dispose()

    function rebuild() {
        rebuildLater.restart()
    }

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: root.sourceComponent
    }

    Binding {
        target: loader.item
        property: "builder"
        value: root
        when: loader.item !== null && loader.item.hasOwnProperty("builder")
    }

    // Later, not at once: the content may be asking from inside one of its own handlers.
    Timer {
        id: rebuildLater
        interval: 0
        onTriggered: {
            loader.active = false
            loader.active = true
        }
    }

    Component.onCompleted: {
        root.initState()
        loader.active = true
    }
    Component.onDestruction: root.dispose()
}
