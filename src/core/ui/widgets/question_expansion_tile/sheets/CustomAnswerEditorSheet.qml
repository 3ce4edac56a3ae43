pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The custom-answer editor: the answer key beside the user's own choice of letters.
BottomSheet {
    id: root

    property QuestionCardState card

    objectName: "customAnswerEditor"
    heightRatio: 0.59

    CustomAnswersSheetState {
        id: sheetState
        card: root.card
        flags: root.flags
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: root.sz.setHeight(Theme.spaceS)

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            SheetTitle {
                Layout.fillWidth: true
                text: "Modifier la réponse"
                elide: Text.ElideRight
            }
            Label {
                textFormat: Text.PlainText
                objectName: "typeLabel"
                text: sheetState.editorTypeLabel
                color: Theme.onPrimary
                font.pixelSize: root.sz.setSp(14)
                font.weight: Font.DemiBold
                leftPadding: root.sz.setWidth(10)
                rightPadding: root.sz.setWidth(10)
                topPadding: 4
                bottomPadding: 4
                background: Rectangle { color: Theme.accent; radius: root.sz.setRadius(6) }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: ["Proposition", "Original", "Personnalisée"]
                Label {
                    textFormat: Text.PlainText
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    leftPadding: index === 0 ? root.sz.setWidth(Theme.spaceL) : 0
                    horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignHCenter
                    text: modelData
                    font.bold: index === 0
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(14)
                }
            }
        }
        Column {
            id: rows
            objectName: "letterRows"
            Layout.fillWidth: true
            Repeater {
                model: root.card ? root.card.presentLetters : []
                delegate: EditAnswersItem {
                    required property string modelData
                    width: rows.width
                    letter: modelData
                    correctAnswers: root.card ? root.card.question.correctAnswers : ""
                    selectedLetters: sheetState.selectedLetters
                    objectName: "letterRow" + modelData
                    onClicked: sheetState.toggleLetter(modelData)
                }
            }
        }
        Item { Layout.fillHeight: true }
        SheetButton {
            objectName: "saveButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            text: "Enregistrer"
            iconSource: "../assets/icons/save.svg"
            busy: root.flags.busy
            onClicked: sheetState.saveAnswers()
        }
    }
}
