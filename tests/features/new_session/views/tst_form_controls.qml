import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest

// The wizard's form controls on their own, at each size class.
AppTestCase {
    name: "FormControls"

    Component {
        id: checkboxComponent
        CheckboxWithLabel { label: "Rattrapage"; value: true }
    }
    Component {
        id: radioComponent
        RadiobuttonWithLabel { label: "Aléatoire"; value: 1; groupValue: 1 }
    }
    Component {
        id: fieldsetComponent
        Fieldset {
            width: 300
            Label { text: "contenu" }
        }
    }

    SignalSpy { id: changedSpy; signalName: "changed" }
    SignalSpy { id: labelSpy; signalName: "labelTap" }

    function make(component, properties) {
        const item = createTemporaryObject(component, app.contentItem, properties || {})
        verify(item)
        return item
    }

    // A control whose two signals the spies follow.
    function makeControl(component) {
        const item = make(component)
        changedSpy.target = item
        labelSpy.target = item
        changedSpy.clear()
        labelSpy.clear()
        return item
    }

    function test_labelIndentFollowsTheSizeClass_data() {
        return [
            { tag: "phone", width: 375, indent: 34 },
            { tag: "tablet", width: 700, indent: 24 },
            { tag: "desktop", width: 1000, indent: 18 },
        ]
    }

    function test_labelIndentFollowsTheSizeClass(data) {
        app.width = data.width
        tryCompare(SizeConfigExtension, "screenWidth", data.width, patience)
        for (const component of [checkboxComponent, radioComponent]) {
            const control = makeControl(component)
            compare(part(control, "optionText").leftPadding, data.width / 375 * data.indent)
        }
        app.width = appWidth
    }

    function test_checkboxReportsTheOppositeValueAndLabelTaps() {
        const checkbox = makeControl(checkboxComponent)
        click(part(checkbox, "optionBox"))
        compare(changedSpy.count, 1)
        compare(changedSpy.signalArguments[0][0], false)
        compare(checkbox.value, true, "the caller decides")
        click(part(checkbox, "optionLabel"))
        compare(labelSpy.count, 1)
        compare(changedSpy.count, 1)
    }

    function test_aSelectedRadioButtonReportsOnlyLabelTaps() {
        const radio = makeControl(radioComponent)
        click(part(radio, "optionBox"))
        compare(changedSpy.count, 0)
        click(part(radio, "optionLabel"))
        compare(labelSpy.count, 1)

        radio.groupValue = 0
        click(part(radio, "optionBox"))
        compare(changedSpy.count, 1)
        compare(changedSpy.signalArguments[0][0], 1)
    }

    function test_aFieldsetWithoutTitleStartsWithAGap() {
        const titled = make(fieldsetComponent, { title: "Sources" })
        const untitled = make(fieldsetComponent, { title: "" })
        verify(part(titled, "fieldsetTitle").visible)
        verify(!part(untitled, "fieldsetTitle").visible)
        const sz = SizeConfigExtension.context
        const content = findChild(untitled, "fieldsetTitle").parent.children[2]
        compare(content.y, sz.setHeight(8))
    }
}
