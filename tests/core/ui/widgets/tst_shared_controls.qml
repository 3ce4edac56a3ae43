import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Kavro.Core
import KavroAppTest

// Controls are created in a visible area (a TestCase itself is invisible).
Item {
    id: area

    width: 375
    height: 812

    TestCase {
        id: testCase

        name: "SharedControls"
        when: windowShown

        // How long a wait for something that must come may last.
        readonly property int patience: TestTime.patience

        Component {
            id: loadingErrorComponent
            LoadingError {
                width: 375
                height: 812
                message: "Une erreur est survenue"
            }
        }

        Component {
            id: slideComponent
            Rectangle {
                property alias slide: slide
                width: 100
                height: 100
                DelayedSlideAnimation { id: slide; delay: 50 }
            }
        }

        Component {
            id: fadeComponent
            Rectangle {
                width: 100
                height: 100
                DelayedOpacityAnimation { delay: 100 }
            }
        }

        // Wrapped texts in a layout in a layout, as in a question card.
        Component {
            id: wrappedColumnComponent
            Item {
                property alias column: column
                width: 200
                implicitHeight: column.implicitHeight
                ColumnLayout {
                    id: column
                    width: parent.width
                    spacing: 0
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        text: "Parmi les signes suivants, lequel évoque une insuffisance cardiaque droite ?"
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                text: "Turgescence jugulaire, reflux hépato-jugulaire et œdèmes des membres inférieurs"
                            }
                        }
                    }
                }
            }
        }

        function test_aSettledLayoutHasItsTrueHeightWhenMade() {
            const made = createTemporaryObject(wrappedColumnComponent, area)
            // Before any polish the texts are measured on one line each.
            const asMade = made.implicitHeight
            LayoutSettling.settle(made)
            const settled = made.implicitHeight
            verify(settled > asMade, "the texts wrap at the column's width: " + asMade + " then " + settled)
            verify(waitForItemPolished(made.column, patience), "the window lays the column out")
            verify(waitForItemPolished(made.column.children[1].children[0], patience), "and the inner one")
            TestTime.drainEvents()
            compare(made.implicitHeight, settled, "the window's own layout finds the same height")
        }

        function visibleTexts(item, out) {
            if (!item.visible)
                return out
            if (typeof item.text === "string" && item.contentWidth !== undefined && item.text.length)
                out.push(item.text)
            // A Flickable's own items sit in its content item.
            const children = item.contentItem && item.contentChildren !== undefined
                    ? item.contentItem.children : item.children
            for (let i = 0; i < children.length; ++i)
                visibleTexts(children[i], out)
            return out
        }

        function test_loadingErrorShowsTheResetLinkOnlyWithTheRefreshButton_data() {
            return [
                { tag: "neither", refresh: false, reset: true, button: false, link: false },
                { tag: "button only", refresh: true, reset: false, button: true, link: false },
                { tag: "both", refresh: true, reset: true, button: true, link: true },
            ]
        }

        function test_loadingErrorShowsTheResetLinkOnlyWithTheRefreshButton(data) {
            const panel = createTemporaryObject(loadingErrorComponent, area,
                                                { showRefreshButton: data.refresh, showResetLink: data.reset })
            const texts = visibleTexts(panel, [])
            compare(texts.indexOf("Actualiser") >= 0, data.button)
            compare(texts.some(t => t.indexOf("ici") >= 0), data.link)
            verify(texts.indexOf("Une erreur est survenue") >= 0)
        }

        // The picture keeps its natural size (300 by 300 here), or is 400 high on a desktop
        // window, its width following; in a box too small for that, it takes 55 % of the box,
        // and it is never wider than the column (375 less twice 50 on a phone).
        function test_loadingErrorPictureSize_data() {
            return [
                { tag: "phone", width: 375, height: 812, box: 772, side: 275 },
                { tag: "tablet", width: 768, height: 1024, box: 972, side: 300 },
                { tag: "desktop", width: 1280, height: 800, box: 760, side: 400 },
                { tag: "desktop, small box", width: 1280, height: 800, box: 400, side: 220 },
            ]
        }

        function test_loadingErrorPictureSize(data) {
            const width = SizeConfigExtension.screenWidth
            const height = SizeConfigExtension.screenHeight
            SizeConfigExtension.screenWidth = data.width
            SizeConfigExtension.screenHeight = data.height
            try {
                const panel = createTemporaryObject(loadingErrorComponent, area, {
                    width: data.width, height: data.box,
                    imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
                })
                const picture = findChild(panel, "errorPicture")
                tryCompare(picture, "status", Image.Ready, patience)
                tryCompare(picture, "paintedHeight", data.side, patience)
                compare(picture.paintedWidth, data.side)
            } finally {
                SizeConfigExtension.screenWidth = width
                SizeConfigExtension.screenHeight = height
            }
        }

        function test_slideComesFromItsDirection_data() {
            return [
                { tag: "vertical", direction: DelayedAnimationDirection.Vertical, offsetX: 0.5, x: 0, y: -35 },
                { tag: "horizontal without offset", direction: DelayedAnimationDirection.Horizontal, offsetX: 0, x: 0, y: 0 },
                { tag: "horizontal", direction: DelayedAnimationDirection.Horizontal, offsetX: -0.5, x: -50, y: 0 },
            ]
        }

        function test_slideComesFromItsDirection(data) {
            const item = createTemporaryObject(slideComponent, area)
            item.slide.direction = data.direction
            item.slide.offsetX = data.offsetX
            compare(item.opacity, 0)
            compare(item.transform[0].x, data.x)
            compare(item.transform[0].y, data.y)
            tryCompare(item, "opacity", 1, patience)
            compare(item.transform[0].x, 0)
            compare(item.transform[0].y, 0)
        }

        function test_removedBeforeTheDelayNeverStarts() {
            const item = createTemporaryObject(fadeComponent, area)
            // Made at the same moment: once it has faded in, the removed one's delay is over.
            const witness = createTemporaryObject(fadeComponent, area)
            compare(item.opacity, 0)
            item.destroy()
            tryCompare(witness, "opacity", 1, patience)  // nothing may start (nor warn) once the item is gone
        }

        Component {
            id: scaledComponent
            Item {
                readonly property sizeContext sz: SizeConfigExtension.context
                width: sz.setWidth(10)
                height: sz.setHeight(10)
                property real fontSize: sz.setSp(10)
            }
        }

        Component {
            id: backButtonComponent
            CustomBackButton {}
        }

        SignalSpy {
            id: backSpy
            signalName: "clicked"
        }

        Component {
            id: twoButtonsComponent
            Column {
                property alias first: first
                property alias second: second
                width: 300
                AppButton { id: first; width: 300; text: "Premier" }
                AppButton { id: second; width: 300; text: "Second" }
            }
        }

        function test_appButtonShowsKeyboardFocusAndTakesEnterAndSpace() {
            const column = createTemporaryObject(twoButtonsComponent, area)
            const clicks = createTemporaryObject(signalSpy, testCase, {target: column.second, signalName: "clicked"})
            const ring = findChild(column.second, "focusRing")
            verify(ring)
            column.first.forceActiveFocus(Qt.TabFocusReason)
            // The keyboard in use: a key pressed that does nothing else.
            keyClick(Qt.Key_Shift)
            compare(findChild(column.first, "focusRing").visible, true)
            compare(ring.visible, false)
            keyClick(Qt.Key_Tab)
            tryVerify(() => column.second.activeFocus, patience)
            compare(ring.visible, true)
            compare(findChild(column.first, "focusRing").visible, false)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_Space)
            compare(clicks.count, 3)
            compare(column.second.Accessible.name, "Second")
        }

        // The shared buttons on the page's white, each as the screens size it: the form's
        // filled and outlined buttons ("Connexion", "S'inscrire"), a raised one ("Appeler le
        // support"), the error panel's "Actualiser", a sheet's button and the expiry dialog's
        // "Retour".
        Component {
            id: paintedButtonsComponent
            Rectangle {
                readonly property sizeContext sz: SizeConfigExtension.context
                property alias filled: filled
                property alias outlined: outlined
                property alias raised: raised
                property alias sheet: sheet
                property alias panel: panel
                width: 375
                height: 812
                color: Theme.surface
                Column {
                    x: 20
                    y: 20
                    spacing: 20
                    AppButton { id: filled; width: 300; height: sz.setHeight(48); text: "Connexion" }
                    AppButton { id: outlined; width: 300; height: sz.setHeight(48); outlined: true; text: "S'inscrire" }
                    AppButton {
                        id: raised
                        width: 300
                        height: sz.setHeight(48)
                        shadowColor: Theme.primary
                        text: "Appeler le support"
                    }
                    SheetButton { id: sheet; width: 300; text: "Enregistrer" }
                }
                LoadingError {
                    id: panel
                    y: 400
                    width: 375
                    height: 400
                    showRefreshButton: true
                    interactive: false
                    message: "Une erreur est survenue"
                }
            }
        }

        Component {
            id: expiryDialogComponent
            UnauthorizedUserDialog {}
        }

        // The painted box of `button` in `colour` over `around` (grown by 8 on every side, to
        // see a fill that passes the button's box) is the button's whole box.
        function verifyPaintedBox(button, colour, around, what) {
            waitForItemPolished(button, patience)
            let painted = null
            tryVerify(() => (painted = Painted.box(button, colour, around, 8)).found, patience, what + ": nothing painted")
            if (AppTestBackend.screenshotDir() !== "")
                grabImage(area).save(AppTestBackend.screenshotDir() + "/shared_button_" + what.replace(/[^A-Za-z0-9]+/g, "_")
                                     + "_" + SizeConfigExtension.screenWidth + ".png")
            const sizes = JSON.stringify(painted) + " for " + button.width + "x" + button.height
            fuzzyCompare(painted.y, 0, 1, what + " starts at its top: " + sizes)
            fuzzyCompare(painted.height, button.height, 1, what + " paints its whole height: " + sizes)
            fuzzyCompare(painted.x, 0, 1, what + " starts at its left: " + sizes)
            fuzzyCompare(painted.width, button.width, 1, what + " paints its whole width: " + sizes)
            const shadow = findChild(button, "buttonShadow")
            if (shadow && shadow.visible) {
                const box = shadow.mapToItem(button, 0, 0)
                compare(Qt.rect(box.x, box.y, shadow.width, shadow.height), Qt.rect(0, 0, button.width, button.height),
                        what + "'s shadow lies under the painted shape")
            }
        }

        function inWindowOf(data, work) {
            const width = SizeConfigExtension.screenWidth
            const height = SizeConfigExtension.screenHeight
            SizeConfigExtension.screenWidth = data.width
            SizeConfigExtension.screenHeight = data.height
            try {
                work(SizeConfigExtension.context)
            } finally {
                SizeConfigExtension.screenWidth = width
                SizeConfigExtension.screenHeight = height
            }
        }

        readonly property var windowSizes: [[375, 812], [1280, 800]]

        function test_buttonsPaintTheirWholeBox_data() {
            const rows = []
            for (const size of windowSizes) {
                for (const name of ["filled", "outlined", "raised", "sheet", "refresh", "expiry"])
                    rows.push({ tag: name + " " + size[0], button: name, width: size[0], height: size[1] })
            }
            return rows
        }

        function test_buttonsPaintTheirWholeBox(data) {
            inWindowOf(data, sz => {
                if (data.button === "expiry") {
                    const dialog = createTemporaryObject(expiryDialogComponent, area)
                    dialog.open()
                    tryCompare(dialog, "opened", true, patience)
                    const button = findChild(dialog.footer, "returnButton")
                    fuzzyCompare(button.height, sz.setHeight(48), 0.01, "Retour is 48 high")
                    fuzzyCompare(button.width, sz.setSp(100), 0.01, "and 100 wide")
                    verify(findChild(button, "buttonShadow").visible, "Retour is raised")
                    verifyPaintedBox(button, Theme.primary, Theme.surface, "Retour")
                    dialog.close()
                    return
                }
                const buttons = createTemporaryObject(paintedButtonsComponent, area)
                const button = data.button === "refresh" ? findChild(buttons.panel, "refreshButton") : buttons[data.button]
                const height = sz.setHeight(48)
                fuzzyCompare(button.height, height, 0.01, "as the screens size it")
                verifyPaintedBox(button, Theme.primary, Theme.surface, data.button)
            })
        }

        // The spinners of the shared buttons and of the add tile draw a ring of 30 by 30 with
        // a stroke of 3, in their colour, as drawn on screen.
        Component {
            id: busyControlsComponent
            Rectangle {
                readonly property sizeContext sz: SizeConfigExtension.context
                property alias form: form
                property alias sheet: sheet
                property alias tile: tile
                property alias darkTile: darkTile
                width: 375
                height: 812
                color: Theme.surface
                Column {
                    x: 20
                    y: 20
                    spacing: 20
                    AppButton { id: form; width: 300; height: sz.setHeight(48); busy: true; text: "Connexion" }
                    SheetButton { id: sheet; width: 300; busy: true; text: "Supprimer" }
                    AddPhotoTile { id: tile; uploading: true }
                    AddPhotoTile { id: darkTile; uploading: true; dark: true }
                }
            }
        }

        function test_spinnersDrawTheirNamedRing_data() {
            const rows = []
            for (const size of windowSizes) {
                for (const name of ["form", "sheet", "tile", "darkTile"])
                    rows.push({ tag: name + " " + size[0], control: name, width: size[0], height: size[1] })
            }
            return rows
        }

        function test_spinnersDrawTheirNamedRing(data) {
            inWindowOf(data, sz => {
                const controls = createTemporaryObject(busyControlsComponent, area)
                const control = controls[data.control]
                const tile = data.control === "tile" || data.control === "darkTile"
                const spinner = findChild(control, tile ? "uploadSpinner" : "buttonSpinner")
                verify(spinner, "a spinner in " + data.control)
                verify(spinner.visible, "shown while busy")
                const colour = data.control === "tile" ? Theme.primary
                             : data.control === "darkTile" ? Theme.onDark : Theme.onPrimary
                // The tile's ring is not scaled; the buttons' follows the window.
                const side = tile ? 30 : sz.setHeight(30)
                const stroke = tile ? 3 : sz.setHeight(3)
                let ring = null
                tryVerify(() => (ring = Painted.ring(spinner, colour)).found, patience, "a ring drawn in " + colour)
                if (AppTestBackend.screenshotDir() !== "")
                    grabImage(controls).save(AppTestBackend.screenshotDir() + "/shared_spinners_" + data.width + ".png")
                fuzzyCompare(ring.diameter, side, 1.5, "the ring's diameter: " + JSON.stringify(ring))
                fuzzyCompare(ring.stroke, stroke, 0.75, "the ring's stroke: " + JSON.stringify(ring))
            })
        }

        Component {
            id: signalSpy
            SignalSpy {}
        }

        // The focus rings drawn now under `root`.
        function shownRings(root, out) {
            if (!root || !root.visible)
                return out
            if (root.objectName === "focusRing")
                out.push(root)
            for (let i = 0; i < root.children.length; ++i)
                shownRings(root.children[i], out)
            return out
        }

        // The one ring shown under `root`, which must stand over `item`.
        function verifyRingOn(root, item) {
            const rings = shownRings(root, [])
            compare(rings.length, 1, "one ring shown, on " + item)
            const ring = rings[0].mapToItem(root, 0, 0)
            const box = item.mapToItem(root, 0, 0)
            verify(ring.x < box.x + item.width && box.x < ring.x + rings[0].width
                   && ring.y < box.y + item.height && box.y < ring.y + rings[0].height, "the ring is over " + item)
        }

        // Each control after a button: its own Tab stop, its ring shown only while it has the
        // keyboard focus, and pressed by Return, Enter and Space.
        Component {
            id: linkStop
            Column {
                property alias before: before
                property alias target: target
                property alias activator: target
                AppButton { id: before; width: 200; text: "Avant" }
                TextLink { id: target; text: "mot de passe oublié?" }
            }
        }
        Component {
            id: listItemStop
            Column {
                property alias before: before
                property alias target: target
                property alias activator: target
                width: 300
                AppButton { id: before; width: 200; text: "Avant" }
                ListItem { id: target; title: "cardiologie" }
            }
        }
        Component {
            id: backButtonStop
            Column {
                property alias before: before
                property Item target: back.children[0]
                property alias activator: back
                AppButton { id: before; width: 200; text: "Avant" }
                CustomBackButton { id: back }
            }
        }
        Component {
            id: sheetButtonStop
            Column {
                property alias before: before
                property alias target: target
                property alias activator: target
                width: 300
                AppButton { id: before; width: 200; text: "Avant" }
                SheetButton { id: target; width: 200; text: "Ajouter" }
            }
        }

        function test_controlsShowKeyboardFocusAndTakeEnterAndSpace_data() {
            return [
                { tag: "text link", component: linkStop, name: "mot de passe oublié?" },
                { tag: "list row", component: listItemStop, name: "Cardiologie" },
                { tag: "back button", component: backButtonStop, name: "Retour" },
                { tag: "sheet button", component: sheetButtonStop, name: "Ajouter" },
            ]
        }

        function test_controlsShowKeyboardFocusAndTakeEnterAndSpace(data) {
            const column = createTemporaryObject(data.component, area)
            const clicks = createTemporaryObject(signalSpy, testCase, {target: column.activator, signalName: "clicked"})
            compare(column.target.Accessible.name, data.name)
            mouseClick(column.target)
            compare(clicks.count, 1)
            compare(shownRings(column, []).length, 0, "a click leaves no ring")
            column.before.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => column.target.activeFocus, patience)
            verifyRingOn(column, column.target)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_Space)
            compare(clicks.count, 4)
            keyClick(Qt.Key_Backtab)
            tryVerify(() => column.before.activeFocus, patience)
            verifyRingOn(column, column.before)
        }

        Component {
            id: radioGroupComponent
            Column {
                property alias before: before
                property alias group: group
                property alias after: after
                property string choice: "Toutes"
                width: 300
                AppButton { id: before; width: 200; text: "Avant" }
                RadioGroup {
                    id: group
                    width: 300
                    columns: 2
                    accessibleName: "Consultation"
                    model: ["Toutes", "Non consultées", "Déja consultées"]
                    value: parent.choice
                    onChosen: value => parent.choice = value
                    delegate: Item {
                        required property var modelData
                        readonly property var value: modelData
                        readonly property string label: modelData
                        implicitWidth: 120
                        implicitHeight: 24
                    }
                }
                AppButton { id: after; width: 200; text: "Après" }
            }
        }

        function test_radioGroupIsOneStopWhoseArrowsMoveTheChoice() {
            const column = createTemporaryObject(radioGroupComponent, area)
            compare(column.group.chosenItem.label, "Toutes")
            compare(shownRings(column, []).length, 0)
            column.before.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => column.group.activeFocus, patience)
            verifyRingOn(column, column.group.chosenItem)
            const steps = [
                [Qt.Key_Down, "Non consultées"], [Qt.Key_Right, "Déja consultées"], [Qt.Key_Down, "Toutes"],
                [Qt.Key_Up, "Déja consultées"], [Qt.Key_Left, "Non consultées"],
            ]
            for (const [key, expected] of steps) {
                keyClick(key)
                compare(column.choice, expected)
                verifyRingOn(column, column.group.chosenItem)
            }
            compare(column.group.Accessible.description, "Non consultées")
            keyClick(Qt.Key_Tab)
            tryVerify(() => column.after.activeFocus, patience, "one Tab leaves the group")
            keyClick(Qt.Key_Backtab)
            tryVerify(() => column.group.activeFocus, patience)
        }

        Component {
            id: linkedTextComponent
            Column {
                property alias before: before
                property alias text: text
                property alias stops: stops
                width: 300
                AppButton { id: before; width: 200; text: "Avant" }
                Label {
                    id: text
                    width: 300
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: "Email existe déjà, cliquez <a href=\"login\">ici</a> pour connecter, ou cliquez "
                          + "<a href=\"reset\"><b>ici</b></a> pour réinitialiser votre mot de passe"
                    LinkStops { id: stops }
                }
            }
        }

        function test_eachLinkOfARichTextIsAStop() {
            const column = createTemporaryObject(linkedTextComponent, area)
            const followed = createTemporaryObject(signalSpy, testCase, {target: column.stops, signalName: "activated"})
            tryVerify(() => column.stops.stops.length === 2, patience)
            column.before.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const first = findChild(column.stops, "linkStop")
            tryVerify(() => first.activeFocus, patience)
            verifyRingOn(column, first)
            compare(first.Accessible.name, "ici")
            verify(first.width > 5 && first.width < 60, "the ring fits the word: " + first.width)
            keyClick(Qt.Key_Return)
            compare(followed.signalArguments[0][0], "login")
            keyClick(Qt.Key_Tab)
            tryVerify(() => !first.activeFocus && column.Window.activeFocusItem.objectName === "linkStop", patience)
            const second = column.Window.activeFocusItem
            verifyRingOn(column, second)
            verify(second.y > first.y || second.x > first.x, "in reading order")
            keyClick(Qt.Key_Space)
            compare(followed.count, 2)
            compare(followed.signalArguments[1][0], "reset")
        }

        function test_backButtonIsNamedRetourAndReportsItsTap() {
            const back = createTemporaryObject(backButtonComponent, area)
            backSpy.target = back
            const button = back.children[0]
            compare(button.Accessible.name, "Retour")
            compare(button.ToolTip.text, "Retour")
            mouseClick(button)
            compare(backSpy.count, 1)
        }

        function test_sizesFollowTheWindow() {
            const width = SizeConfigExtension.screenWidth
            const height = SizeConfigExtension.screenHeight
            SizeConfigExtension.screenWidth = 375
            SizeConfigExtension.screenHeight = 812
            const item = createTemporaryObject(scaledComponent, area)
            compare(item.width, 10)
            SizeConfigExtension.screenWidth = 750
            compare(item.width, 20)
            compare(item.height, 10)
            compare(item.fontSize, 10)
            SizeConfigExtension.screenWidth = width
            SizeConfigExtension.screenHeight = height
        }

        Component {
            id: confirmationComponent
            ConfirmationSheet {
                message: "Voulez-vous vraiment continuer?"
                confirmText: "Supprimer"
            }
        }

        // The shared confirmation sheet: its texts, "Annuler" that takes the focus (its ring
        // showing only when the keyboard opened the sheet), the result through its flags, the
        // spinner and the taps it refuses while busy, Escape and "Annuler" that close it.
        function test_confirmationSheetAsksThenHandsItsFlagsToTheAction_data() {
            return [
                { tag: "opened after a click", fromKeyboard: false },
                { tag: "opened from the keyboard", fromKeyboard: true },
            ]
        }

        function test_confirmationSheetAsksThenHandsItsFlagsToTheAction(data) {
            const sheet = createTemporaryObject(confirmationComponent, area, { keyboardInUse: data.fromKeyboard })
            const confirmations = createTemporaryObject(signalSpy, testCase, { target: sheet, signalName: "confirmed" })
            sheet.open()
            const cancel = findChild(sheet.contentItem, "cancelButton")
            verify(cancel.activeFocus, "Annuler has the keys from the start")
            compare(cancel.visualFocus, data.fromKeyboard, "its ring shows from the start only for the keyboard")
            tryCompare(sheet, "opened", true)
            const confirm = findChild(sheet.contentItem, "confirmButton")
            compare(findChild(sheet.contentItem, "sheetMessage").text, "Voulez-vous vraiment continuer?")
            verify(!findChild(sheet.contentItem, "sheetTitle").visible)
            compare([cancel.text, confirm.text], ["Annuler", "Supprimer"])
            verify(cancel.activeFocus, "Annuler has the keys")
            compare(cancel.visualFocus, data.fromKeyboard, "its ring shows only when the keyboard opened the sheet")
            verify(!confirm.activeFocus)

            mouseClick(confirm)
            compare(confirmations.count, 1)
            compare(confirmations.signalArguments[0][0], sheet.flags)
            sheet.flags.busy = true
            verify(confirm.busy)
            mouseClick(cancel)
            mouseClick(confirm)
            compare(confirmations.count, 1, "no second action while the first runs")
            verify(sheet.opened, "Annuler takes no tap while busy")

            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false)
            verify(sheet.flags.closed)
        }

        function test_confirmationSheetCancelCloses() {
            const sheet = createTemporaryObject(confirmationComponent, area, { title: "Attention" })
            sheet.open()
            tryCompare(sheet, "opened", true)
            verify(findChild(sheet.contentItem, "sheetTitle").visible)
            mouseClick(findChild(sheet.contentItem, "cancelButton"))
            tryCompare(sheet, "visible", false)
            verify(sheet.flags.closed)
        }

        // Filled buttons that stand on a shadow of their colour, and one without, on the page.
        Component {
            id: shadowedAppButton
            Rectangle {
                property alias button: button
                width: 375
                height: 160
                color: Theme.scaffoldBackground
                AppButton { id: button; x: 37; y: 40; width: 300; height: 48; text: "Connexion"; shadowColor: Theme.primary }
            }
        }
        Component {
            id: plainAppButton
            Rectangle {
                property alias button: button
                width: 375
                height: 160
                color: Theme.scaffoldBackground
                AppButton { id: button; x: 37; y: 40; width: 300; height: 48; text: "Enregistrer" }
            }
        }
        Component {
            id: shadowedSheetButton
            Rectangle {
                property alias button: button
                width: 375
                height: 160
                color: Theme.surface
                SheetButton {
                    id: button
                    x: 37; y: 40; width: 300
                    text: "Annuler"
                    fillColor: Theme.mutedText
                    textColor: Theme.backIcon
                    shadowColor: Theme.mutedText
                }
            }
        }
        Component {
            id: refreshPanel
            Rectangle {
                width: 375
                height: 812
                color: Theme.scaffoldBackground
                LoadingError {
                    anchors.fill: parent
                    message: "Une erreur est survenue"
                    showRefreshButton: true
                }
            }
        }

        // The shadow is drawn with the scene graph every window has: just under the drawn
        // button's lower edge the page takes the shadow's colour; further down it is the page.
        function test_filledButtonsStandOnAShadowOfTheirColour_data() {
            return [
                { tag: "AppButton, primary shadow", component: shadowedAppButton, shadowed: true },
                { tag: "AppButton without shadow", component: plainAppButton, shadowed: false },
                { tag: "SheetButton, grey shadow", component: shadowedSheetButton, shadowed: true },
                { tag: "Actualiser", component: refreshPanel, shadowed: true },
            ]
        }

        function test_filledButtonsStandOnAShadowOfTheirColour(data) {
            const holder = createTemporaryObject(data.component, area)
            const button = holder.button !== undefined ? holder.button : findChild(holder, "refreshButton")
            verify(button, "the button")
            tryVerify(() => button.width > 0 && button.height > 0, patience)
            waitForRendering(holder)
            const image = grabImage(holder)
            // The drawn button is its background (the style insets it in the control's box).
            const drawn = button.background
            const below = drawn.mapToItem(holder, drawn.width / 2, drawn.height + 2)
            const page = drawn.mapToItem(holder, drawn.width / 2, drawn.height + 16)
            const under = image.pixel(Math.round(below.x), Math.round(below.y))
            const clear = image.pixel(Math.round(page.x), Math.round(page.y))
            verify(Qt.colorEqual(clear, holder.color), "the page a little further down: " + clear)
            compare(!Qt.colorEqual(under, holder.color), data.shadowed, "the page just under the button: " + under)
        }

        // The shadow alone: it paints round the box's place and leaves out the middle, which the
        // box covers.
        Component {
            id: bareShadow
            Rectangle {
                width: 375
                height: 420
                color: Theme.surface
                BoxShadow {
                    objectName: "shadow"
                    x: 40; y: 100; width: 280; height: 200
                    radius: 8
                    color: Theme.cardStack
                    offsetX: 3
                    blur: 9
                }
            }
        }

        function test_the_shadow_leaves_out_what_the_box_covers_data() {
            return [
                { tag: "middle", x: 180, y: 200, tinted: false },
                { tag: "inside the left edge", x: 50, y: 200, tinted: false },
                { tag: "inside the top edge", x: 180, y: 110, tinted: false },
                { tag: "left of the box", x: 37, y: 200, tinted: true },
                { tag: "right of the box", x: 325, y: 200, tinted: true },
                { tag: "far right", x: 350, y: 200, tinted: false },
            ]
        }

        function test_the_shadow_leaves_out_what_the_box_covers(data) {
            const holder = createTemporaryObject(bareShadow, area)
            waitForRendering(holder)
            const image = grabImage(holder)
            const pixel = image.pixel(data.x, data.y)
            compare(!Qt.colorEqual(pixel, holder.color), data.tinted, "at " + data.x + "," + data.y + ": " + pixel)
        }

        // The sign-out sheet's buttons stand on shadows of their own colours; other confirmations'
        // buttons are flat.
        Component {
            id: signOutComponent
            SignOutSheet {}
        }

        function test_signOutButtonsHaveShadowsOfTheirColours_data() {
            return [
                { tag: "sign-out", component: signOutComponent, cancel: Theme.mutedText, confirm: Theme.primary },
                { tag: "other confirmation", component: confirmationComponent, cancel: "transparent", confirm: "transparent" },
            ]
        }

        function test_signOutButtonsHaveShadowsOfTheirColours(data) {
            const sheet = createTemporaryObject(data.component, area)
            sheet.open()
            tryCompare(sheet, "opened", true)
            const cancel = findChild(sheet.contentItem, "cancelButton")
            const confirm = findChild(sheet.contentItem, "confirmButton")
            verify(Qt.colorEqual(cancel.shadowColor, data.cancel), "Annuler: " + cancel.shadowColor)
            verify(Qt.colorEqual(confirm.shadowColor, data.confirm), "Confirmer: " + confirm.shadowColor)
            compare(findChild(cancel, "buttonShadow").visible, data.cancel !== "transparent")
            compare(findChild(confirm, "buttonShadow").visible, data.confirm !== "transparent")
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        function test_fadeIsTheSquareOfTheProgress() {
            const item = createTemporaryObject(fadeComponent, area)
            const animation = item.children[0]
            animation.progress = 0.5
            compare(item.opacity, 0.25)
        }
    }
}
