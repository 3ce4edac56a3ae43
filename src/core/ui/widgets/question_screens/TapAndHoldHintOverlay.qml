import QtQuick
import QtQuick.Controls
import Kavro.Core

// The one-time tap-and-hold hint over a question screen: the screen (`dimmed`, header
// included) fades to 30 % opacity and the hint shows above it. A tap anywhere dismisses it and
// goes no further; other gestures pass through (the list scrolls, a card can be pressed and
// held) and the hint stays.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property TapAndHoldHintState hint
    required property Item dimmed

    anchors.fill: parent
    z: 100

    Binding {
        target: root.dimmed
        property: "opacity"
        value: root.hint.showGestureHint ? 0.3 : 1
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

    // Takes a tap (a press released in place, before the long-press delay) over whatever
    // handled its press; drags and long presses stay with the items beneath.
    TapHandler {
        enabled: root.hint.showGestureHint
        gesturePolicy: TapHandler.DragThreshold
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onTapped: root.hint.dismiss()
    }
}
