import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.PreviousSessions

// The rows of the restart sheet: all the questions, or only those answered wrongly (offered
// only when the session has wrong answers).
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property RestartSessionSheetState sheet
    readonly property string iconFolder: "qrc:/Kavro/Features/PreviousSessions/assets/icons/"

    spacing: 0

    RestartSessionRow {
        id: allRow

        objectName: "restartAllRow"
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceS)
        text: "Toutes les questions"
        iconSource: root.iconFolder + "list.svg"
        busy: root.sheet ? root.sheet.allBusy : false
        focus: true
        onClicked: root.sheet.restart(false)
        KeyNavigation.down: failedRow
    }
    RestartSessionRow {
        id: failedRow

        objectName: "restartFailedRow"
        Layout.fillWidth: true
        text: "Questions où j'ai échoué"
        iconSource: root.iconFolder + "close.svg"
        busy: root.sheet ? root.sheet.failedBusy : false
        offered: root.sheet ? root.sheet.failedEnabled : false
        onClicked: root.sheet.restart(true)
        KeyNavigation.up: allRow
    }
}
