import QtQuick
import QtTest
import Kavro.Core

Item {
    id: area

    width: 375
    height: 812

    TestCase {
        id: testCase

        name: "DisposableStatefulBuilder"
        when: windowShown

        Component {
            id: builderComponent
            DisposableStatefulBuilder {
                // What happened, in order, while the builder lives.
                property var events: []
                onInitState: events.push("initState:" + (item === null))
                onItemChanged: {
                    if (item)
                        events.push("build")
                }
                sourceComponent: Rectangle {
                    property DisposableStatefulBuilder builder
                    implicitWidth: 120
                    implicitHeight: 40
                    // A sheet redraws itself from one of its own handlers.
                    function redraw() { builder.rebuild() }
                }
            }
        }

        function test_initStateRunsOnceBeforeTheFirstBuild() {
            const builder = createTemporaryObject(builderComponent, area)
            compare(builder.events, ["initState:true", "build"])
            compare(builder.item.builder, builder)
            compare(builder.implicitWidth, 120)
            compare(builder.implicitHeight, 40)
        }

        function test_rebuildBuildsTheContentAfreshWithoutAnotherInitState() {
            const builder = createTemporaryObject(builderComponent, area)
            const first = builder.item
            first.redraw()
            first.redraw()
            tryVerify(() => builder.item && builder.item !== first)
            compare(builder.item.builder, builder)
            wait(20)
            compare(builder.events, ["initState:true", "build", "build"])
        }

        function test_disposeRunsOnceWhenRemoved() {
            const builder = builderComponent.createObject(area)
            let disposed = 0
            builder.dispose.connect(() => ++disposed)
            builder.rebuild()
            tryVerify(() => builder.events.length === 3)
            builder.destroy()
            tryVerify(() => disposed === 1)
            wait(20)
            compare(disposed, 1)
        }
    }
}
