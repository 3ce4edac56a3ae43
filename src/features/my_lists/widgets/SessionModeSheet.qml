pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyLists

// "Veuillez choisir le mode de session": starts a session from a list in "Classique" or
// "Revision" mode; the row being started shows a spinner. Opened by a list row's menu (with
// `listsController`) and by the list questions' play button (with `listQuestionsController`).
BottomSheet {
    id: root

    property MyListsController listsController
    property ListQuestionsController listQuestionsController
    property int listId: 0

    objectName: "sessionModeSheet"

    SessionModeSheetState {
        id: sheetState
        listId: root.listId
        listsController: root.listsController
        listQuestionsController: root.listQuestionsController
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        SheetTitle {
            objectName: "modeSheetTitle"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            Layout.bottomMargin: root.sz.setHeight(Theme.spaceS)
            // The question wraps on a narrow window rather than run past the sheet's edge.
            wrapMode: Text.Wrap
            text: "Veuillez choisir le mode de session"
        }
        Repeater {
            model: [
                { label: "Classique", icon: "school" },
                { label: "Revision", icon: "lightbulb" }
            ]
            delegate: ItemDelegate {
                id: modeRow

                required property var modelData
                required property int index

                objectName: "mode" + modelData.label
                Layout.fillWidth: true
                Layout.preferredHeight: root.sz.setHeight(56)
                // The icons line up with the title, whatever the window's width.
                leftPadding: root.sz.setWidth(Theme.spaceL)
                rightPadding: root.sz.setWidth(Theme.spaceL)
                text: modelData.label
                Accessible.name: text
                focusPolicy: Qt.StrongFocus
                onClicked: sheetState.start(root.flags, index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                contentItem: RowLayout {
                    spacing: root.sz.setWidth(Theme.spaceL)
                    IconImage {
                        source: "qrc:/Kavro/Features/MyLists/assets/icons/" + modeRow.modelData.icon + ".svg"
                        color: Theme.primary
                        sourceSize.width: root.sz.setHeight(26)
                        sourceSize.height: root.sz.setHeight(26)
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modeRow.text
                        color: Theme.textDark
                        font.pixelSize: root.sz.setSp(17)
                    }
                    // The slot keeps its room; the ring stands 6 inside it.
                    Item {
                        Layout.preferredWidth: root.sz.setHeight(26)
                        Layout.preferredHeight: root.sz.setHeight(26)
                        visible: root.flags.busy && root.flags.busyIndex === modeRow.index
                        SmallSpinner {
                            objectName: "modeSpinner"
                            anchors.fill: parent
                            anchors.margins: 6
                            color: Theme.primary
                        }
                    }
                }
                PointerCursor {}
            }
        }
    }
}
