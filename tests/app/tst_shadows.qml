import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import Kavro.Features.Home
import Kavro.Features.NewSession
import KavroAppTest

// The soft shadows of the shared controls and of the screens' cards, read from what is painted:
// round each box the page takes the shadow's colour, falling off as a blur of the named radius
// from the box's shape moved by the named offset, without hard steps.
Item {
    id: area

    width: 640
    height: 420

    TestCase {
        name: "Shadows"
        when: windowShown

        readonly property int patience: TestTime.patience

        // A white page with the control at (150, 120).
        Component {
            id: page
            Rectangle {
                property Component control
                property var properties: ({})
                property Item item: null
                width: 640
                height: 420
                color: Theme.surface
                Component.onCompleted: item = control.createObject(this, Object.assign({ x: 150, y: 120 }, properties))
            }
        }

        Component { id: listItem; ListItem { width: 300; title: "cardiologie" } }
        Component { id: roundedField; RoundedTextField { width: 375; hint: "Email" } }
        Component { id: codeCell; CodeCellView { width: 48; height: 48; character: "4" } }
        Component { id: appButton; AppButton { width: 300; height: 48; text: "Connexion"; shadowColor: Theme.primary } }
        Component { id: searchField; SearchField { width: 300 } }
        Component { id: courseItem; CouresItem { width: 300; title: "cardiologie" } }
        Component {
            id: fieldset
            Fieldset {
                width: 300
                title: "Type de questions"
                Label { text: "QCM"; height: 60 }
            }
        }
        Component {
            id: homeTile
            HomeTile {
                viewState: null
                route: ""
                width: 300
                height: 150
                text: "Nouvelle session"
                colorFrom: Theme.tileNewSessionFrom
                colorTo: Theme.tileNewSessionTo
            }
        }
        Component {
            id: homeDrawnTile
            HomeDrawnTile { viewState: null; route: ""; width: 300; text: "Mes listes"; fillColor: Theme.primary }
        }

        // Each control, its drawn box and that box's corner radius, and the shadow named for it.
        function test_the_shadow_falls_off_softly_as_named_data() {
            const background = item => item.background
            const input = item => item.input.background
            return [
                { tag: "ListItem", control: listItem, box: background, radius: item => item.sz.setRadius(8), colour: Theme.cardShadow, offsetX: 4, offsetY: 4, blur: 9 },
                { tag: "field", control: roundedField, box: input, radius: item => item.sz.setRadius(36), colour: Theme.fieldShadow, offsetX: 3, offsetY: 4, blur: 9 },
                { tag: "wizard's search field", control: searchField, box: input, radius: item => item.sz.setRadius(36), colour: Theme.fieldShadow, offsetX: 3, offsetY: 4, blur: 9 },
                { tag: "code cell", control: codeCell, box: item => findChild(item, "cellCircle"), radius: item => item.width / 2, colour: Theme.mutedText, offsetX: 7, offsetY: 7, blur: 9 },
                { tag: "hub tile", control: homeTile, box: background, radius: item => item.cornerRadius, colour: Theme.shadow, offsetX: 8, offsetY: 12, blur: 10 },
                { tag: "hub drawn tile", control: homeDrawnTile, box: background, radius: item => item.cornerRadius, colour: Theme.shadow, offsetX: 8, offsetY: 12, blur: 10 },
                { tag: "course card", control: courseItem, box: background, radius: item => item.sz.setRadius(8), colour: Theme.cardShadow, offsetX: 2, offsetY: 3, blur: 9 },
                { tag: "fieldset", control: fieldset, box: item => item, radius: item => item.sz.setRadius(8), colour: Theme.cardShadow, offsetX: 1, offsetY: 3, blur: 9 },
                { tag: "raised button", control: appButton, box: background, radius: item => item.sz.setRadius(32), colour: Theme.primary, strength: 0.35, offsetX: 0, offsetY: 2, blur: 4 },
            ]
        }

        function test_the_shadow_falls_off_softly_as_named(data) {
            const holder = createTemporaryObject(page, area, { control: data.control })
            verify(holder.item, "the control")
            const box = data.box(holder.item)
            tryVerify(() => box.width > 0 && box.height > 0, patience)
            waitForRendering(holder)
            const image = grabImage(holder)
            const at = box.mapToItem(holder, 0, 0)
            const shadow = {
                colour: data.colour,
                strength: data.colour.a * (data.strength === undefined ? 1 : data.strength),
                offsetX: data.offsetX,
                offsetY: data.offsetY,
                blur: data.blur
            }
            const differences = ShadowProfile.differences(image, { x: at.x, y: at.y, width: box.width, height: box.height,
                                                                   radius: data.radius(holder.item) }, holder.color, shadow)
            verify(differences.length === 0, differences.join("; "))
        }
    }
}
