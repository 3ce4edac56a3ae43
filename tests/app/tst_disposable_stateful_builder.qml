import QtQuick
import QtTest
import Kavro.Core
import KavroAppTest

Item {
    id: area

    width: 375
    height: 812

    TestCase {
        id: testCase

        name: "DisposableStatefulBuilder"
        when: windowShown

        // How long a wait for something that must come may last.
        readonly property int patience: TestTime.patience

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
                onRevisionChanged: events.push("rebuild")
                sourceComponent: Rectangle {
                    property DisposableStatefulBuilder builder
                    // Outside state the content shows: read again at each rebuild.
                    property int drawn: builder ? builder.revision : -1
                    implicitWidth: 120
                    implicitHeight: 40
                    // A sheet redraws itself from one of its own handlers.
                    function redraw() { builder.rebuild() }

                    Flickable {
                        objectName: "scroll"
                        width: 120
                        height: 40
                        contentHeight: 400
                        TextInput {
                            objectName: "field"
                            width: 120
                            height: 20
                        }
                    }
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

        function test_rebuildKeepsTheContentAndItsStateWithoutAnotherInitState() {
            const builder = createTemporaryObject(builderComponent, area)
            const first = builder.item
            const field = findChild(first, "field")
            const scroll = findChild(first, "scroll")
            field.forceActiveFocus()
            field.text = "en cours de saisie"
            scroll.contentY = 120
            const drawnBefore = first.drawn

            first.redraw()
            first.redraw()

            verify(builder.item === first, "the content was recreated")
            compare(first.drawn, drawnBefore + 2)
            compare(field.text, "en cours de saisie")
            verify(field.activeFocus)
            compare(scroll.contentY, 120)
            compare(builder.item.builder, builder)
            compare(builder.events, ["initState:true", "build", "rebuild", "rebuild"])
        }

        function test_disposeRunsOnceWhenRemoved() {
            const builder = builderComponent.createObject(area)
            let disposed = 0
            builder.dispose.connect(() => ++disposed)
            builder.rebuild()
            compare(builder.events.length, 3)
            builder.destroy()
            tryVerify(() => disposed === 1, patience)
            TestTime.drainEvents()  // no second dispose may come
            compare(disposed, 1)
        }
    }
}
