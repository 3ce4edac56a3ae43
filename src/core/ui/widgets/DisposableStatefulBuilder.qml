import QtQuick

// Builds its content from `sourceComponent` and reports its own life: `initState` once when it
// is inserted, before the content is first built, and `dispose` once when it is removed.
// `rebuild()` refreshes the content without recreating it: it bumps `revision`, which the
// content's bindings that read outside state (`builder.revision`) depend on, so typed text,
// focus and scroll positions stay. The content reaches the builder through a property
// `property DisposableStatefulBuilder builder` of its own, which the builder fills in.
// Bottom sheets and dialogs use `dispose` to learn that they were closed, so that a late
// answer of a request skips their own reactions.
Item {
    id: root

    property Component sourceComponent
    readonly property alias item: loader.item
    // Bumped by each rebuild().
    property int revision: 0

    signal initState()
    signal dispose()

    function rebuild() {
        root.revision += 1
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

    Component.onCompleted: {
        root.initState()
        loader.active = true
    }
    Component.onDestruction: root.dispose()
}
