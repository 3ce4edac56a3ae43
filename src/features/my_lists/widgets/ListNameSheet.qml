import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyLists

// The name sheet of the lists screen: "Nouvelle liste" creates a list; with `renamedListId`
// set, "Renommer la liste" renames that list, its field starting with the stored name.
BottomSheet {
    id: root

    property MyListsViewState viewState
    property int renamedListId: 0
    property string initialName
    readonly property bool renaming: renamedListId > 0

    objectName: renaming ? "renameListSheet" : "newListSheet"
    onOpened: field.forceActiveFocus()
    onClosed: if (viewState) viewState.nameSheetClosed()

    function submit() {
        if (root.renaming)
            root.viewState.renameList(root.flags, field, root.renamedListId)
        else
            root.viewState.createList(root.flags, field)
    }

    ColumnLayout {
        width: parent.width
        spacing: root.sz.setHeight(Theme.spaceS)

        SheetTitle {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            text: root.renaming ? "Renommer la liste" : "Nouvelle liste"
        }
        TextField {
            id: field
            objectName: "listNameField"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            text: root.initialName
            maximumLength: 30
            placeholderText: root.renaming ? "" : "Nom de la liste"
            placeholderTextColor: Theme.placeholderText
            inputMethodHints: Qt.ImhNoPredictiveText
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(16)
            Accessible.name: root.renaming ? "Nom de la liste" : placeholderText
            onAccepted: root.submit()
        }
        SheetErrorLine {
            objectName: "nameErrorLine"
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            shown: root.viewState && (root.viewState.showNameError || root.viewState.showServerError)
            text: root.viewState ? root.viewState.errorLine : ""
        }
        SheetButton {
            objectName: "saveListButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            text: root.renaming ? "Enregistrer" : "Ajouter"
            busy: root.flags.busy
            onClicked: root.submit()
        }
    }
}
