pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// Confirms that a question leaves (or comes back into) the user's future sessions.
BottomSheet {
    id: root

    property QuestionCardState card

    objectName: "hideShowSheet"
    bottomSpace: sz.setHeight(24)

    ColumnLayout {
        width: parent.width
        spacing: root.sz.setHeight(17)

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(18)
            Layout.leftMargin: root.sz.setWidth(30)
            Layout.rightMargin: root.sz.setWidth(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
            text: root.card && root.card.isHidden
                  ? "Étes-vous certain de vouloir afficher cette question dans les prochaines sessions?"
                  : "Étes-vous certain de vouloir cacher cette question dans les prochaines sessions?"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(32)
            Layout.rightMargin: root.sz.setWidth(32)
            spacing: root.sz.setWidth(16)

            SheetButton {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Annuler"
                fillColor: Theme.mutedText
                textColor: Theme.backIcon
                onClicked: root.close()
            }
            SheetButton {
                objectName: "confirmButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.card && root.card.isHidden ? "Afficher" : "Cacher"
                busy: root.flags.busy
                focus: true
                onClicked: root.card.hideOrShowQuestion(root.flags)
            }
        }
    }
}
