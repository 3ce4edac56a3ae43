import QtQuick
import Kavro.Core

// One round cell of the code entry: its character slides up into it; the current empty cell
// of a focused entry shows a blinking cursor.
Item {
    id: root

    property string character
    property bool isCurrent: false
    property bool hasError: false

    BoxShadow {
        objectName: "cellShadow"
        width: root.width
        height: width
        radius: width / 2
        color: Theme.mutedText
        offsetX: 7
        offsetY: 7
        blur: 9
    }

    Rectangle {
        objectName: "cellCircle"
        anchors.fill: parent
        radius: width / 2
        color: Theme.surface
        border.width: 2
        border.color: root.hasError ? Theme.error : Theme.surface
        clip: true

        Behavior on border.color {
            ColorAnimation { duration: 150; easing.type: Easing.InOutQuad }
        }

        Text {
            textFormat: Text.PlainText
            id: glyph

            anchors.centerIn: parent
            text: root.character
            color: Theme.fieldText
            font.pixelSize: 24
            font.weight: Font.ExtraBold
            transform: Translate { id: shift }

            onTextChanged: {
                if (text.length > 0)
                    slideIn.restart()
            }

            NumberAnimation {
                id: slideIn
                target: shift
                property: "y"
                from: glyph.height / 2
                to: 0
                duration: 150
                easing.type: Easing.InOutQuad
            }
        }

        Rectangle {
            anchors.centerIn: parent
            width: 2
            height: 24
            color: Theme.fieldText
            // In an empty cell it stands in the middle; in a filled one, before the character.
            anchors.horizontalCenterOffset: root.character === "" ? 0 : -glyph.width / 2 - 3
            visible: root.isCurrent

            SequentialAnimation on opacity {
                running: root.isCurrent
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0; duration: 1000; easing.type: Easing.InQuad }
            }
        }
    }
}
