import QtQuick
import QtQuick.Controls
import Kavro.Core
import KavroAppTest

// The filled and outlined buttons of the sign-in screens, the confirmations and the
// sign-in-expiry dialog, as the window draws them at phone and desktop sizes: each
// paints its whole box, as high as the screen makes it, and its shadow lies under that shape.
AppTestCase {
    id: testCase

    name: "PaintedButtons"

    readonly property string core: "qrc:/Kavro/Core/ui/widgets/"
    readonly property string folder: AppTestBackend.screenshotDir()

    function test_eachButtonPaintsItsWholeBox_data() {
        const elements = [
            { tag: "intro Connexion", route: "introScreen", name: "Connexion" },
            { tag: "intro S'inscrire", route: "introScreen", name: "S'inscrire" },
            { tag: "login Connexion", route: "login", part: "loginButton" },
            { tag: "registration S'inscrire", route: "registration", part: "registerButton" },
            { tag: "reset page button", route: "changePassword", part: "actionButton",
              arguments: { email: "sarah.meziane@kavro.test", canGoBack: true } },
            { tag: "sign-out Annuler", overlay: core + "profile_popup_menu/SignOutSheet.qml", part: "cancelButton",
              signedIn: true, colour: Theme.mutedText },
            { tag: "sign-out Confirmer", overlay: core + "profile_popup_menu/SignOutSheet.qml", part: "confirmButton",
              signedIn: true },
            { tag: "delete note text Annuler", overlay: core + "question_expansion_tile/sheets/DeleteNoteSheet.qml",
              part: "cancelButton", signedIn: true, colour: Theme.mutedText },
            { tag: "delete note text Supprimer", overlay: core + "question_expansion_tile/sheets/DeleteNoteSheet.qml",
              part: "confirmButton", signedIn: true },
            { tag: "delete photo Supprimer", overlay: core + "question_expansion_tile/sheets/DeleteAttachmentSheet.qml",
              part: "confirmButton", signedIn: true },
            { tag: "expiry Retour", overlay: core + "UnauthorizedUserDialog.qml", part: "returnButton", signedIn: true,
              height: 48, width: 100, raised: true },
        ]
        const rows = []
        for (const size of [[375, 812], [1280, 800]]) {
            for (const element of elements) {
                const row = Object.assign({}, element)
                row.tag = element.tag + " " + size[0]
                row.width = size[0]
                row.windowHeight = size[1]
                row.buttonWidth = element.width
                rows.push(row)
            }
        }
        return rows
    }

    function test_eachButtonPaintsItsWholeBox(data) {
        app.width = data.width
        app.height = data.windowHeight
        try {
            if (data.signedIn)
                AppTestBackend.signIn("demo@kavro.test")
            let root = null
            if (data.overlay) {
                NavigationService.pushNamedAndRemoveAll(data.signedIn ? "home" : "introScreen")
                waitForRoute(data.signedIn ? "home" : "introScreen")
                const id = NavigationService.openOverlay(data.overlay, {}, false)
                root = findChild(app.contentItem, "routeStack").overlays[id]
                tryVerify(() => root.opened, patience, "the sheet or dialog stands")
            } else {
                NavigationService.pushNamedAndRemoveAll(data.route, data.arguments || {})
                root = waitForRoute(data.route)
            }
            let button = null
            tryVerify(() => {
                button = data.part ? findChild(root, data.part) : controlsNamed(root, data.name, Accessible.Button)[0]
                return button && button.visible
            }, patience, "the button shows")
            waitForLayout(button)
            // The sheets slide in: measured once they stand still.
            let last = NaN
            tryVerify(() => {
                const now = button.mapToItem(null, 0, 0).y
                const still = now === last
                last = now
                return still
            }, patience, "the button stands still")

            const sz = SizeConfigExtension.context
            if (data.height !== undefined)
                fuzzyCompare(button.height, sz.setHeight(data.height), 0.01, "the height its screen names")
            if (data.buttonWidth !== undefined)
                fuzzyCompare(button.width, sz.setSp(data.buttonWidth), 0.01, "the width its screen names")
            if (folder !== "")
                grabImage(app.contentItem.parent).save(folder + "/painted_" + data.tag.replace(/[^A-Za-z0-9]+/g, "_") + ".png")
            const colour = data.colour || Theme.primary
            let painted = null
            tryVerify(() => (painted = Painted.box(button, colour, undefined, 8)).found, patience, "painted")
            const seen = JSON.stringify(painted) + " for " + button.width + "x" + button.height
            fuzzyCompare(painted.y, 0, 1, "from its top: " + seen)
            fuzzyCompare(painted.height, button.height, 1, "its whole height: " + seen)
            fuzzyCompare(painted.x, 0, 1, "from its left: " + seen)
            fuzzyCompare(painted.width, button.width, 1, "its whole width: " + seen)
            const shadow = findChild(button, "buttonShadow")
            if (data.raised)
                verify(shadow && shadow.visible, "raised")
            if (shadow && shadow.visible) {
                const box = shadow.mapToItem(button, 0, 0)
                compare(Qt.rect(box.x, box.y, shadow.width, shadow.height), Qt.rect(0, 0, button.width, button.height),
                        "the shadow lies under the painted shape")
            }
        } finally {
            app.width = appWidth
            app.height = appHeight
        }
    }
}
