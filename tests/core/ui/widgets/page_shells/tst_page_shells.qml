import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Kavro.Core
import KavroAppTest

// The shared page shells: the readable width on wide windows, the scroll area that follows the
// keyboard focus and the first field focused when a screen opens; and the same width rule on a
// sheet and a dialog.
Item {
    id: area

    width: 375
    height: 812

    TestCase {
        id: testCase

        name: "PageShells"
        when: windowShown

        // How long a wait for something that must come may last.
        readonly property int patience: TestTime.patience

        property real savedWidth
        property real savedHeight

        function init() {
            savedWidth = SizeConfigExtension.screenWidth
            savedHeight = SizeConfigExtension.screenHeight
        }

        function cleanup() {
            SizeConfigExtension.screenWidth = savedWidth
            SizeConfigExtension.screenHeight = savedHeight
        }

        // A window of this size, as the root view tells the sizing rules.
        function windowOf(width, height) {
            SizeConfigExtension.screenWidth = width
            SizeConfigExtension.screenHeight = height
            return createTemporaryObject(frameComponent, area, { width: width, height: height })
        }

        // A page that fills a window of this size.
        function pageOf(component, width, height) {
            const frame = windowOf(width, height)
            return createTemporaryObject(component, frame, { width: width, height: height })
        }

        Component {
            id: frameComponent
            Item {}
        }

        // Ten fields of 80 px: the last ones lie below the fold of a 400-px page.
        Component {
            id: formPageComponent
            FormPage {
                property alias first: first
                property alias last: last

                PageFocus.firstControl: first
                heading: [ Rectangle { objectName: "headingPart"; Layout.fillWidth: true; implicitHeight: 40 } ]

                TextField { id: first; objectName: "field0"; Layout.fillWidth: true; implicitHeight: 80 }
                Repeater {
                    model: 8
                    TextField { Layout.fillWidth: true; implicitHeight: 80 }
                }
                TextField { id: last; objectName: "field9"; Layout.fillWidth: true; implicitHeight: 80 }
            }
        }

        Component {
            id: scrollPageComponent
            ScrollPage {
                maximumColumnWidth: 640
                Rectangle { Layout.fillWidth: true; implicitHeight: 100 }
            }
        }

        Component {
            id: stepFooterComponent
            StepFooter {
                actionText: "Envoyer"
            }
        }

        // While busy, the step's button shows after its text a small white spinner, 12 scaled
        // points square with a stroke of 2, which turns only while it is shown.
        function test_stepFooterShowsASmallWhiteSpinnerWhileBusy_data() {
            return [{ tag: "375", width: 375, height: 812 }, { tag: "1280", width: 1280, height: 800 }]
        }

        function test_stepFooterShowsASmallWhiteSpinnerWhileBusy(data) {
            const frame = windowOf(data.width, data.height)
            const footer = createTemporaryObject(stepFooterComponent, frame, { width: data.width, height: 200 })
            const spinner = findChild(footer, "busySpinner")
            verify(spinner, "the spinner")
            verify(!spinner.visible, "no spinner while idle")
            footer.busy = true
            verify(spinner.visible, "the spinner while busy")
            const sz = SizeConfigExtension.context
            compare(spinner.width, sz.setHeight(12))
            compare(spinner.height, sz.setHeight(12))
            compare(spinner.strokeWidth, 2)
            verify(Qt.colorEqual(spinner.color, Theme.onPrimary), "white: " + spinner.color)
            verify(spinner.turning, "it turns while shown")
            footer.currentStep = footer.stepCount
            verify(!spinner.visible, "none on the last page")
            verify(!spinner.turning, "and it stops turning")
        }

        function test_formKeepsTheReadableWidthCentredOnlyOnWideWindows_data() {
            return [
                { tag: "phone", width: 375, form: 375 },
                { tag: "tablet", width: 768, form: 768 },
                { tag: "just below wide", width: 999, form: 999 },
                { tag: "wide", width: 1000, form: 560 },
                { tag: "desktop", width: 1280, form: 560 },
            ]
        }

        function test_formKeepsTheReadableWidthCentredOnlyOnWideWindows(data) {
            const page = pageOf(formPageComponent, data.width, 800)
            const form = findChild(page, "form")
            tryCompare(form, "width", data.form, patience)
            compare(form.mapToItem(page, 0, 0).x, (data.width - data.form) / 2)
            // The heading spans the page.
            compare(findChild(page, "headingPart").width, data.width)
        }

        function test_scrollPageColumnKeepsItsOwnLimitAndTheReadableWidth_data() {
            return [
                { tag: "phone", width: 375, column: 375 },
                { tag: "tablet", width: 768, column: 640 },
                { tag: "desktop", width: 1280, column: 560 },
            ]
        }

        function test_scrollPageColumnKeepsItsOwnLimitAndTheReadableWidth(data) {
            const page = pageOf(scrollPageComponent, data.width, 800)
            tryCompare(page.column, "width", data.column, patience)
            compare(page.column.x, (data.width - data.column) / 2)
        }

        function test_scrollAreaFollowsTheFocus() {
            const page = pageOf(formPageComponent, 375, 400)
            const view = page.flickable
            tryVerify(() => view.contentHeight > 800, patience)
            page.first.forceActiveFocus()
            compare(view.contentY, 0)

            // Tabbing down to a field below the fold brings it into view.
            for (let i = 0; i < 9; ++i)
                keyClick(Qt.Key_Tab)
            tryVerify(() => page.last.activeFocus, patience)
            const box = page.last.mapToItem(view, 0, 0)
            verify(view.contentY > 0, "scrolled")
            verify(box.y >= 0 && box.y + page.last.height <= view.height, "the focused field is in view: " + box.y)

            // And back up to the first one, as Shift+Tab would.
            page.first.forceActiveFocus(Qt.BacktabFocusReason)
            tryVerify(() => page.first.mapToItem(view, 0, 0).y >= 0, patience)
            verify(view.contentY < page.first.y + page.first.height)
        }

        Component {
            id: stackComponent
            StackView {
                anchors.fill: parent
            }
        }

        Component {
            id: dialogComponent
            Popup {
                property alias field: dialogField
                parent: Overlay.overlay
                modal: true
                focus: true
                TextField { id: dialogField; focus: true }
            }
        }

        function test_firstFieldTakesTheFocusWhenTheScreenOpens() {
            const stack = createTemporaryObject(stackComponent, windowOf(375, 812))
            // As the navigator shows a route's page.
            FocusOwner.routeShown(stack.push(formPageComponent, {}, StackView.Immediate), true)
            const page = stack.currentItem
            tryVerify(() => page.first.activeFocus, patience)
        }

        function test_firstFieldLeavesTheFocusToAnOpenDialog() {
            const stack = createTemporaryObject(stackComponent, windowOf(375, 812))
            const dialog = createTemporaryObject(dialogComponent, area)
            dialog.open()
            dialog.field.forceActiveFocus()
            tryVerify(() => dialog.field.activeFocus, patience)
            FocusOwner.routeShown(stack.push(formPageComponent, {}, StackView.Immediate), true)
            const page = stack.currentItem
            // Once the page is active, it has taken the focus if it was going to.
            tryCompare(page.StackView, "status", StackView.Active, patience)
            TestTime.drainEvents()
            verify(dialog.field.activeFocus, "the dialog keeps the focus")
            verify(!page.first.activeFocus)
            dialog.close()
        }

        Component {
            id: sheetComponent
            BottomSheet {
                Rectangle { width: parent.width; height: 100 }
            }
        }

        Component {
            id: unauthorizedComponent
            UnauthorizedUserDialog {}
        }

        function test_sheetAndDialogKeepTheReadableWidthOnWideWindows_data() {
            return [
                { tag: "phone", width: 375, sheet: 375, dialog: 0.8 * 375 },
                { tag: "tablet", width: 768, sheet: 640, dialog: 0.8 * 768 },
                { tag: "desktop", width: 1280, sheet: 560, dialog: 560 },
            ]
        }

        function test_sheetAndDialogKeepTheReadableWidthOnWideWindows(data) {
            const frame = windowOf(data.width, 800)
            const sheet = createTemporaryObject(sheetComponent, area, { parent: frame })
            sheet.open()
            tryCompare(sheet, "opened", true, patience)
            compare(sheet.width, data.sheet)
            fuzzyCompare(sheet.x, (data.width - data.sheet) / 2, 1)
            sheet.close()
            const dialog = createTemporaryObject(unauthorizedComponent, area, { parent: frame })
            dialog.open()
            tryCompare(dialog, "opened", true, patience)
            // What the dialog asks for; the test window itself is only phone-wide.
            compare(dialog.implicitWidth, data.dialog)
            dialog.close()
        }

        // The expiry dialog's "Retour" keeps the width of its text however wide the window grows,
        // has the keys from the opening, and shows the shared ring once the keyboard comes.
        function test_expiryDialogButtonKeepsItsWidthAndShowsTheRing() {
            const widths = {}
            for (const width of [375, 768, 1280]) {
                const frame = windowOf(width, 800)
                // The pointer in use, as the dialog comes.
                mouseClick(area, 1, 1)
                const dialog = createTemporaryObject(unauthorizedComponent, area, { parent: frame })
                dialog.open()
                tryCompare(dialog, "opened", true, patience)
                const button = findChild(dialog.footer, "returnButton")
                verify(button.width >= button.contentItem.implicitWidth, "the text fits at " + width)
                widths[width] = button.width

                const ring = findChild(button, "focusRing")
                verify(button.activeFocus, "the keys on Retour from the opening at " + width)
                verify(!ring.visible, "no ring without the keyboard")
                // The keyboard in use (a key pressed that does nothing else) shows it.
                keyClick(Qt.Key_Shift)
                KeyboardFocus.showRing(button)
                tryVerify(() => ring.visible, patience, "the ring on the focused button at " + width)
                compare(ring.width, button.width + 2 * ring.gap)
                dialog.close()
            }
            compare(widths[1280], widths[768], "the window's width does not stretch the button")
            verify(widths[1280] < 140, "a button's width, not a share of the window: " + widths[1280])
        }

        // "Retour" is raised: below its drawn shape the dialog takes its colour, softly, as the
        // forms' filled buttons do (down to the dialog's lower edge, a few pixels further).
        function test_expiryDialogReturnStandsOnASoftShadow() {
            const frame = windowOf(375, 800)
            // The pointer in use, as the dialog comes: no ring over the shadow.
            mouseClick(area, 1, 1)
            const dialog = createTemporaryObject(unauthorizedComponent, area, { parent: frame })
            dialog.open()
            tryCompare(dialog, "opened", true, patience)
            const button = findChild(dialog.footer, "returnButton")
            verify(!findChild(button, "focusRing").visible, "no ring")
            const drawn = button.background
            const corner = findChild(button, "buttonShadow").radius
            // The rays end with the dialog, a few pixels below the button's drawn shape.
            const edge = Math.floor(dialog.footer.height - button.y - button.height)
            verify(edge >= 3, "room below the button: " + edge)
            waitForRendering(frame)
            const image = grabImage(frame)
            const at = drawn.mapToItem(frame, 0, 0)
            const beside = drawn.mapToItem(frame, -30, drawn.height / 2)
            const surface = image.pixel(Math.round(beside.x), Math.round(beside.y))
            const differences = ShadowProfile.differences(image, { x: at.x, y: at.y, width: drawn.width, height: drawn.height,
                                                                   radius: corner }, surface,
                                                          { colour: Theme.primary, strength: 0.35, offsetX: 0, offsetY: 2,
                                                            blur: 4, sides: ["below"], reach: edge })
            verify(differences.length === 0, differences.join("; "))
            dialog.close()
        }
    }
}
