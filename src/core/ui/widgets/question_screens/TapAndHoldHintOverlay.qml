import QtQuick
import QtQuick.Controls
import Kavro.Core

// The one-time tap-and-hold hint over a question screen: the whole screen, header and
// background included, fades to 30 % opacity over the dark backdrop (a veil of the backdrop at
// 70 % over it, which dims the screen as one picture) and the hint shows above it. It takes no
// input itself: the page's TapAndHoldHintArea gives it the taps (a tap anywhere dismisses it and
// goes no further), and other gestures reach the screen (the list scrolls, a card can be
// pressed and held) while the hint stays.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property TapAndHoldHintState hint

    anchors.fill: parent
    z: 100

    Rectangle {
        objectName: "tapAndHoldVeil"
        anchors.fill: parent
        color: Theme.hintBackdrop
        visible: opacity > 0
        opacity: root.hint.showGestureHint ? 0.7 : 0
        Behavior on opacity { NumberAnimation { duration: 400 } }
    }

    Column {
        objectName: "tapAndHoldHint"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * root.sz.setWidth(Theme.spaceXl), 420)
        spacing: root.sz.setHeight(Theme.spaceL)
        visible: opacity > 0
        opacity: root.hint.showGestureHint ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400 } }

        TapAndHoldAnimation {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, root.sz.setHeight(180))
            height: width
            running: root.hint.showGestureHint
        }
        Label {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Appuyer et maintenir sur la carte de question pour afficher les réponses"
            color: Theme.onDark
            font.bold: true
            font.pixelSize: root.sz.setSp(18)
            style: Text.Outline
            styleColor: Theme.scrim
        }
    }
}
