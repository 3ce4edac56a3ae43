import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest

// The wizard's form controls and the close dialog's busy button on their own, at each size class.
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

    // "Fermer" draws a white ring of 20 by 20 in place of its text while the window closes.
    function test_closingButtonDrawsItsRing_data() {
        return [
            { tag: "375", width: 375, height: 812 },
            { tag: "1280", width: 1280, height: 800 },
        ]
    }

    function test_closingButtonDrawsItsRing(data) {
        app.width = data.width
        app.height = data.height
        tryCompare(SizeConfigExtension, "screenWidth", data.width, patience)
        const id = NavigationService.openOverlay("qrc:/Kavro/Features/NewSession/widgets/CloseAppDialog.qml", {})
        try {
            let button = null
            tryVerify(() => (button = findChild(app, "closeButton")) !== null && button.visible, patience, "the dialog")
            click(button)
            const spinner = part(button, "closingSpinner")
            tryVerify(() => spinner.visible, patience, "the ring while the window closes")
            let ring = null
            tryVerify(() => (ring = Painted.ring(spinner, Theme.onPrimary)).found, patience, "a white ring")
            if (AppTestBackend.screenshotDir() !== "")
                grabImage(app.contentItem.parent).save(AppTestBackend.screenshotDir() + "/close_dialog_closing_" + data.width + ".png")
            fuzzyCompare(ring.diameter, 20, 1.5, "the ring's diameter: " + JSON.stringify(ring))
            fuzzyCompare(ring.stroke, 2, 0.75, "the ring's stroke: " + JSON.stringify(ring))
        } finally {
            NavigationService.closeOverlay(id)
            app.width = appWidth
            app.height = appHeight
        }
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
