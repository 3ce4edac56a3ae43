pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The frame of the question card: a white rounded card with a header (title, text, the
// card's three-dot menu), a "Modifiée" tab when the answers were changed, and a body that
// opens and closes over 200 ms when the card is tapped (Enter or Space with the keyboard). A
// frame made open (its card restored from the page storage) is open at once, without the
// animation. A long press on the open card calls longPressed, and so does the R key
// ("réponses") while the open card takes the keys: Enter and Space already open and fold it,
// and a letter key needs no modifier and is the same on AZERTY and QWERTY keyboards.
// The card is a control: a tap or a long press gives it the keys without its ring, as a click
// gives a control its keys (R, Enter, Tab and the arrows go on from the card, and its list stays
// where it is); the keyboard gives them with their reason, and the ring shows.
Control {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property alias title: titleSlot.data
    property alias subtitle: subtitleSlot.data
    default property alias children_: bodyColumn.data
    property bool expanded: false
    // The card whose menu the frame shows.
    property QuestionCardState card
    property bool isAnswerModified: false
    readonly property real sideInset: sz.isDesktopSize ? 14 : sz.setWidth(20)

    // A tap asks for the other state; the card that owns `expanded` takes it.
    signal expansionChanged(bool expanded)
    signal longPressed()

    function toggle() {
        root.expansionChanged(!root.expanded)
    }

    implicitHeight: card.height
    focusPolicy: Qt.TabFocus
    padding: 0
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()
    Keys.onSpacePressed: toggle()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_R && (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier && root.expanded) {
            root.longPressed()
            event.accepted = true
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: "Question" + (expanded ? ", ouverte" : ", fermée")
    Accessible.description: expanded ? "Touche R : afficher ou masquer les réponses" : ""

    // The card's shadow: its shape 3 to the right, blurred over a radius of 9.
    BoxShadow {
        objectName: "cardShadow"
        x: card.x
        y: card.y
        width: card.width
        height: card.height
        radius: card.radius
        color: Theme.cardStack
        offsetX: 3
        blur: 9
    }

    Rectangle {
        id: card
        objectName: "cardBox"
        width: parent.width
        height: column.implicitHeight
        radius: 8
        color: Theme.surface
        clip: true

        // Taps and long presses that no control of the card took for itself.
        ExclusiveTapHandler {
            objectName: "cardTaps"
            onActivated: {
                KeyboardFocus.takeByClick(root)
                root.toggle()
            }
            onLongPressed: {
                KeyboardFocus.takeByClick(root)
                if (root.expanded)
                    root.longPressed()
            }
        }
        PointerCursor {}

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            // The "Modifiée" tab, or the room it takes.
            Item {
                Layout.alignment: Qt.AlignRight
                Layout.preferredWidth: root.sz.setHeight(68)
                Layout.preferredHeight: root.sz.setHeight(18)
                Rectangle {
                    objectName: "modifiedTab"
                    anchors.fill: parent
                    visible: root.isAnswerModified
                    color: Theme.attention
                    radius: root.sz.setRadius(8)
                    // Only the bottom left corner is round.
                    Rectangle { anchors.top: parent.top; width: parent.width; height: parent.radius; color: parent.color }
                    Rectangle { anchors.right: parent.right; width: parent.radius; height: parent.height; color: parent.color }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 3
                        spacing: 3
                        Rectangle {
                            width: root.sz.setHeight(Theme.spaceM)
                            height: width
                            radius: width / 2
                            color: Theme.onPrimary
                            anchors.verticalCenter: parent.verticalCenter
                            IconImage {
                                anchors.centerIn: parent
                                source: "../assets/icons/account_circle.svg"
                                color: Theme.attention
                                sourceSize.width: root.sz.setHeight(15)
                                sourceSize.height: root.sz.setHeight(15)
                            }
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: "Modifiée"
                            color: Theme.onPrimary
                            font.pixelSize: root.sz.setSp(10)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }

            // Header: title and menu.
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(5)
                Layout.leftMargin: root.sideInset
                Layout.bottomMargin: root.expanded ? root.sz.setHeight(Theme.spaceM) : root.sz.setHeight(7)
                Behavior on Layout.bottomMargin { NumberAnimation { duration: 260 } }
                spacing: 0
                Item {
                    id: titleSlot
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: childrenRect.height
                }
                Item { Layout.preferredWidth: root.sz.setHeight(40) }
                RoundButton {
                    id: menuButton
                    objectName: "cardMenuButton"
                    visible: menu.count > 0
                    Layout.alignment: Qt.AlignTop
                    Layout.rightMargin: root.sz.setHeight(2)
                    implicitWidth: root.sz.setHeight(35)
                    implicitHeight: implicitWidth
                    flat: true
                    padding: 0
                    icon.source: "../assets/icons/more_vert.svg"
                    icon.color: Theme.backIcon
                    Accessible.name: "Menu de la question"
                    background: IconButtonHighlight {}
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: menu.openAt(menuButton)
                    FocusRing { circle: true; gap: -1 }
                    PointerCursor {}
                }
            }
            CardMenu {
                id: menu
                card: root.card
            }
            Item {
                id: subtitleSlot
                Layout.fillWidth: true
                Layout.leftMargin: root.sideInset
                Layout.rightMargin: root.sideInset
                implicitHeight: childrenRect.height
            }
            // The chevron ends the header, which keeps 6 below it.
            IconImage {
                objectName: "expandChevron"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: root.sz.setHeight(6)
                opacity: root.expanded ? 0 : 1
                source: "../assets/icons/expand_more.svg"
                color: Theme.backIcon
                sourceSize.width: 24
                sourceSize.height: 24
            }

            // Body: kept built while closed, its height (with the 4 below it) animated 200 ms
            // with an ease-in curve; in between, its middle part shows.
            Item {
                id: body
                objectName: "cardBody"
                Layout.fillWidth: true
                Layout.preferredHeight: (bodyColumn.implicitHeight + bottomGap) * openness
                readonly property real bottomGap: root.sz.setHeight(Theme.spaceXs)
                property real openness: root.expanded ? 1 : 0
                Behavior on openness { NumberAnimation { duration: 200; easing.type: Easing.InQuad } }
                clip: true
                visible: openness > 0
                ColumnLayout {
                    id: bodyColumn
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -body.bottomGap / 2
                    spacing: 0
                }
            }
        }
    }

    // Drawn over the card, while the card itself (not one of its buttons) takes the keys from
    // the keyboard.
    FocusRing {
        x: card.x - gap
        y: card.y - gap
        width: card.width + 2 * gap
        height: card.height + 2 * gap
        cornerRadius: card.radius
        // The card itself, not one of its buttons.
        focused: root.activeFocus && root.Window.activeFocusItem === root
    }
}
