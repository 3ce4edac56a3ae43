pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession

// Wizard step 2 (route "newSessionCourseSelect"): the chosen module's courses with a search
// and a select-all control; "Suivant" opens the filters of the selected courses.
Page {
    id: root

    property var routeArguments: ({})
    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property alias viewState: viewState
    // Insets scale with the window, or with the readable width on wide windows.
    readonly property real sideInset: sz.setInset(Theme.spaceL)
    // The step's rows keep the readable width on wide windows, centred.
    readonly property real rowWidth: sz.readableWidth(width) - 2 * sideInset
    // Brought by the keyboard, the step gives the keys to its search field.
    PageFocus.firstControl: searchField.input
    readonly property bool hasRows: viewState.content === ContentState.Items

    background: Rectangle { color: Theme.scaffoldBackground }

    NewSessionCourseSelectViewState {
        id: viewState
        arguments: root.routeArguments
        // Only the search field gives the keys up; a row pressed with the keyboard keeps them.
        onKeyboardDismissed: if (searchField.editing) focusSink.forceActiveFocus()
    }

    // Takes the keyboard focus away from the search field.
    Item { id: focusSink }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CustomAppBar {
            Layout.fillWidth: true
            title: "Nouvelle session"
            onHomePressed: viewState.home()
        }

        StepTitle {
            Layout.fillWidth: false
            Layout.preferredWidth: root.rowWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            step: "Étape 2/3"
            instruction: "Veuillez séléctionner les cours"
        }

        SearchField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: false
            Layout.preferredWidth: root.rowWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.sz.setHeight(Theme.spaceL)
            enabled: viewState.searchEnabled
            clearable: true
            leadingIcon: false
            text: viewState.lastSearchText
            onSearched: text => viewState.search(text)
            onCleared: viewState.clearSearch()
        }

        CheckboxWithLabel {
            objectName: "selectAll"
            Layout.fillWidth: false
            Layout.preferredWidth: root.rowWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            visible: root.hasRows
            label: "Sélectionner tout/rien (" + viewState.selectedCount + ")"
            accessibleName: "Sélectionner tout/rien"
            value: viewState.allSelected
            onChanged: newValue => viewState.selectAllBoxChanged(newValue)
            onLabelTap: viewState.selectAllLabelTapped()
        }

        ContentStateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            content: viewState.content

            empty: [
                Label {
                    textFormat: Text.PlainText
                    objectName: "noCourseText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: root.sz.setHeight(100)
                    width: root.rowWidth
                    visible: !viewState.hasSearchText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Aucun cours enregistré"
                    color: Theme.mutedText
                    font.pixelSize: root.sz.setSp(20)
                },
                // 55 % of the screen's height, at the top of the list's area.
                LoadingError {
                    objectName: "noResultPanel"
                    width: parent.width
                    height: root.sz.setHeightFraction(0.55)
                    visible: viewState.hasSearchText
                    interactive: false
                    imagePath: "qrc:/Kavro/Features/NewSession/assets/images/no_result_found.svg"
                    message: "Aucun résultat trouvé"
                }
            ]

            ListView {
                id: courseList

                objectName: "courseList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                topMargin: root.sz.setHeight(Theme.spaceXs)
                bottomMargin: root.sz.setHeight(Theme.spaceL)
                spacing: root.sz.setHeight(Theme.spaceL)
                model: viewState.shownCourses

                delegate: CouresItem {
                    required property var rowValue
                    required property string rowLabel
                    required property bool rowChecked

                    x: (courseList.width - width) / 2
                    width: root.rowWidth
                    title: rowLabel
                    value: rowChecked
                    onClicked: viewState.toggleCourse(rowValue)
                    onChanged: newValue => viewState.setCourseSelected(rowValue, newValue)
                }

                ScrollBar.vertical: ScrollBar {}

                PullToRefresh {
                    objectName: "coursesPull"
                    parent: courseList
                    flickable: courseList
                    onPulled: viewState.resetStep()
                }
            }
            FocusFollower {
                flickable: courseList
                margin: root.sz.setHeight(Theme.spaceL)
            }
        }

        WizardBottomBar {
            Layout.fillWidth: true
            visible: root.hasRows
            onPrevious: viewState.previous()

            WizardTextButton {
                text: "Suivant"
                iconSource: "qrc:/Kavro/Features/NewSession/assets/icons/chevron_right.svg"
                onClicked: viewState.next()
            }
        }
    }
}
