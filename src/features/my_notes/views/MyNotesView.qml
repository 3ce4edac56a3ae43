pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyNotes

// The screen of the route "myNotes": the questions that carry a note, page by page, each as
// the question card; a card whose note text and photos are all gone leaves the screen.
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property MyNotesController controller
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

    Component.onCompleted: viewState.load()

    ColumnLayout {
        id: screen

        anchors.fill: parent
        spacing: 0

        CustomAppBar {
            Layout.fillWidth: true
            title: "Mes notes"
            onHomePressed: NavigationService.pop()
        }

        PagedQuestionsList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            viewState: viewState
            emptyImage: "qrc:/Kavro/Features/MyNotes/assets/images/no_questions_with_notes.svg"
            emptyText: "Aucune question avec note trouvée"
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
