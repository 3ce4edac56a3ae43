import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core

// Controls are created in a visible area (a TestCase itself is invisible).
Item {
    id: area

    width: 375
    height: 812

    TestCase {
        id: testCase

        name: "SharedControls"
        when: windowShown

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
            tryCompare(item, "opacity", 1, 2000)
            compare(item.transform[0].x, 0)
            compare(item.transform[0].y, 0)
        }

        function test_removedBeforeTheDelayNeverStarts() {
            const item = createTemporaryObject(fadeComponent, area)
            compare(item.opacity, 0)
            item.destroy()
            wait(200)  // past the delay: nothing may start (nor warn) once the item is gone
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
            compare(findChild(column.first, "focusRing").visible, true)
            compare(ring.visible, false)
            keyClick(Qt.Key_Tab)
            tryVerify(() => column.second.activeFocus)
            compare(ring.visible, true)
            compare(findChild(column.first, "focusRing").visible, false)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_Space)
            compare(clicks.count, 3)
            compare(column.second.Accessible.name, "Second")
        }

        Component {
            id: signalSpy
            SignalSpy {}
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

        function test_fadeIsTheSquareOfTheProgress() {
            const item = createTemporaryObject(fadeComponent, area)
            const animation = item.children[0]
            animation.progress = 0.5
            compare(item.opacity, 0.25)
        }
    }
}
