pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One row of the custom-answer editor: the letter, the answer key's tick and the user's tick.
ItemDelegate {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string letter
    property string correctAnswers
    property var selectedLetters: []
    readonly property bool selected: selectedLetters.indexOf(letter) >= 0

    implicitHeight: sz.setHeight(44)
    Accessible.name: letter + (selected ? ", cochée" : ", non cochée")
    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected
    Keys.onSpacePressed: clicked()
    Keys.onReturnPressed: clicked()

    background: Rectangle {
        color: root.selected ? Theme.selectedFill : Theme.surface
    }

    contentItem: RowLayout {
        spacing: 0
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            leftPadding: root.sz.setWidth(Theme.spaceL)
            text: root.letter + "."
            font.bold: true
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(16)
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            TickDisc {
                anchors.centerIn: parent
                visible: root.correctAnswers.indexOf(root.letter) >= 0
                ticked: true
                opacity: 0.5
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            TickDisc {
                objectName: "customTick" + root.letter
                anchors.centerIn: parent
                ticked: root.selected
            }
        }
    }

    FocusRing { cornerRadius: 4; gap: -2 }
    PointerCursor {}
}
