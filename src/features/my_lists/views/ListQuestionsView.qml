pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyLists

// The screen of the route "listQuestions": the questions of one favourite list (the route's
// `list`), page by page, each as the question card; the play button starts a session from the
// list. A card whose question the user took out of this list leaves the screen.
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property ListQuestionsController controller
    property var routeArguments
    readonly property var list: routeArguments ? routeArguments.list : undefined
    readonly property int listId: list ? list.id : 0
    readonly property alias viewState: viewState
    readonly property alias hint: hint

    background: Rectangle { color: Theme.scaffoldBackground }

    PagedQuestionsViewState {
        id: viewState
        controller: root.controller
    }
    TapAndHoldHintState {
        id: hint
        controller: root.controller
    }
    // The system back closes the tap-and-hold hint first, when it shows.
    function handleBack(): bool {
        return hint.handleBack()
    }
    // While the hint shows, a tap on the screen is the hint's alone.
    contentItem: TapAndHoldHintArea {
        hint: hint
    }

    // The first question's card, once they are shown.
    PageFocus.firstControl: questions.list.visible && questions.list.count > 0 ? questions.list : null

    Component.onCompleted: {
        root.controller.listId = root.listId
        viewState.load()
    }

    ColumnLayout {
        id: screen

        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(15.5)
            Layout.preferredHeight: root.sz.setHeight(56)
            spacing: 0

            CustomBackButton {
                objectName: "backButton"
                onClicked: NavigationService.pop()
            }
            Label {
                textFormat: Text.PlainText
                objectName: "listTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: root.list ? root.list.name : ""
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(20)
                font.weight: Font.DemiBold
            }
            ToolButton {
                id: playButton
                objectName: "playButton"
                Layout.rightMargin: root.sz.setWidth(13)
                Layout.preferredWidth: root.sz.setHeight(56)
                Layout.preferredHeight: root.sz.setHeight(56)
                padding: 0
                display: AbstractButton.IconOnly
                enabled: root.controller.questions.count > 0
                opacity: enabled ? 1 : 0.4
                icon.source: "qrc:/Kavro/Features/MyLists/assets/icons/play_circle_filled.svg"
                icon.width: root.sz.setHeight(36)
                icon.height: root.sz.setHeight(36)
                icon.color: Theme.primary
                text: "Démarrer Session"
                Accessible.name: text
                ToolTip.visible: startTip.shown
                ToolTip.text: text
                ToolTipRule { id: startTip }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: NavigationService.openOverlay("qrc:/Kavro/Features/MyLists/widgets/SessionModeSheet.qml",
                                                         { listQuestionsController: root.controller, listId: root.listId })
                FocusRing { circle: true; gap: -4 }
                PointerCursor {}
            }
        }

        PagedQuestionsList {
            id: questions
            Layout.fillWidth: true
            Layout.fillHeight: true
            viewState: viewState
            emptyImage: "qrc:/Kavro/Features/MyLists/assets/images/no_favorites_questions.svg"
            emptyText: "Aucune question ajoutée à cette liste"
            // The card is the row itself, so that the row that takes the focus becomes the list's current one.
            cardDelegate: QuestionCardItem {
                required property var modelData

                x: root.sz.setWidth(Theme.spaceM)
                width: ListView.view ? ListView.view.width - 2 * x : 0
                question: modelData
                host: root.controller
                pageStorage: viewState.pageStorage
                onExpand: hint.cardExpanded()
            }
        }
    }

    TapAndHoldHintOverlay {
        hint: hint
    }
}
