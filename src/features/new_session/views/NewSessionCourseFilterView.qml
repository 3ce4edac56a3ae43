pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession

// Wizard step 3 (route "newSessionCourseFilter"): the filters of the session in seven groups,
// the live count of matching questions in "Démarrer", and the start of the session.
Page {
    id: root

    property var routeArguments: ({})
    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property alias viewState: viewState
    // Insets scale with the window, or with the readable width on wide windows.
    readonly property real sideInset: sz.setInset(Theme.spaceL)
    // The step's rows keep the readable width on wide windows, centred.
    readonly property real rowWidth: sz.readableWidth(width) - 2 * sideInset
    // Cells of the years' grid: 104 design width units on phones and tablets, 47 on desktops.
    readonly property real yearCellWidth: sz.setWidth(sz.isDesktopSize ? 47 : 104)
    // Brought by the keyboard, the step gives the keys to its first year.
    PageFocus.firstControl: yearRows.count > 0 ? (yearRows.itemAt(0) as CheckboxWithLabel).box : null

    background: Rectangle { color: Theme.scaffoldBackground }

    NewSessionCourseFilterViewState {
        id: viewState
        arguments: root.routeArguments
        onCountReceived: startButton.pulse()
    }

    Component.onCompleted: viewState.getSessionQuestionsNumberWrapper()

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
            step: "Étape 3/3"
            instruction: "Filtres supplémentaires"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: root.sz.setHeight(Theme.spaceM)

            Flickable {
                id: form

                objectName: "filterForm"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: groups.implicitHeight + 2 * root.sz.setHeight(Theme.spaceL)

                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AlwaysOn
                    contentItem: Rectangle {
                        implicitWidth: 6
                        radius: 3
                        color: Theme.scrollBarThumb
                    }
                }

                ColumnLayout {
                    id: groups

                    x: (form.width - width) / 2
                    y: root.sz.setHeight(Theme.spaceL)
                    width: root.rowWidth
                    spacing: root.sz.setHeight(Theme.spaceL)

                    Fieldset {
                        objectName: "yearsGroup"
                        Layout.fillWidth: true
                        title: "Années"

                        Flow {
                            Layout.fillWidth: true

                            Repeater {
                                id: yearRows
                                model: viewState.years

                                CheckboxWithLabel {
                                    required property var rowValue
                                    required property string rowLabel
                                    required property bool rowChecked

                                    width: root.yearCellWidth
                                    label: rowLabel
                                    value: rowChecked
                                    onChanged: newValue => viewState.setYearSelected(rowValue, newValue)
                                    onLabelTap: viewState.setYearSelected(rowValue, !rowChecked)
                                }
                            }
                        }
                    }

                    Fieldset {
                        objectName: "sourcesGroup"
                        Layout.fillWidth: true
                        title: "Sources"

                        Repeater {
                            model: viewState.sources

                            CheckboxWithLabel {
                                required property var rowValue
                                required property string rowLabel
                                required property bool rowChecked

                                Layout.fillWidth: true
                                label: rowLabel
                                value: rowChecked
                                onChanged: newValue => viewState.setSourceSelected(rowValue, newValue)
                                onLabelTap: viewState.setSourceSelected(rowValue, !rowChecked)
                            }
                        }
                    }

                    Fieldset {
                        objectName: "examTypeGroup"
                        Layout.fillWidth: true
                        title: "Type d'éxamen"

                        CheckboxWithLabel {
                            Layout.fillWidth: true
                            label: "Examen de l'année"
                            value: viewState.yearExam
                            onChanged: newValue => viewState.setYearExam(newValue)
                            onLabelTap: viewState.setYearExam(!viewState.yearExam)
                        }
                        CheckboxWithLabel {
                            Layout.fillWidth: true
                            label: "Rattrapage"
                            value: viewState.catchingUp
                            onChanged: newValue => viewState.setCatchingUp(newValue)
                            onLabelTap: viewState.setCatchingUp(!viewState.catchingUp)
                        }
                    }

                    Fieldset {
                        objectName: "consultationGroup"
                        Layout.fillWidth: true
                        title: "Consulation"

                        // The consultation filter on the left (six tenths), its sub-filter on
                        // the right while "Déja consultées" is chosen.
                        Item {
                            id: consultationRow

                            Layout.fillWidth: true
                            implicitHeight: Math.max(consultationFilter.implicitHeight,
                                                     visitedSubFilter.visible ? visitedSubFilter.implicitHeight : 0)

                            FilterRadioGroup {
                                id: consultationFilter

                                objectName: "consultationFilter"
                                width: consultationRow.width * 0.6
                                accessibleName: "Consulation"
                                model: viewState.additionalFilterOptions
                                value: viewState.selectedAdditionalFilter
                                onChosen: newValue => viewState.selectAdditionalFilter(newValue)
                            }
                            FilterRadioGroup {
                                id: visitedSubFilter

                                objectName: "visitedSubFilter"
                                x: consultationFilter.width
                                width: consultationRow.width - consultationFilter.width
                                visible: viewState.showVisitedSubFilter
                                accessibleName: "Questions déja consultées"
                                model: viewState.visitedAdditionalFilterOptions
                                value: viewState.selectedVisitedAditionalFilter
                                onChosen: newValue => viewState.selectVisitedAditionalFilter(newValue)
                            }
                        }
                    }

                    Fieldset {
                        objectName: "orderGroup"
                        Layout.fillWidth: true
                        title: "Ordre d'affichage"

                        FilterRadioGroup {
                            objectName: "orderRow"
                            Layout.fillWidth: true
                            columns: 2
                            accessibleName: "Ordre d'affichage"
                            model: viewState.orderOfAppearanceOptions
                            value: viewState.selectedOrderOfAppearance
                            onChosen: newValue => viewState.selectOrderOfAppearance(newValue)
                        }
                    }

                    Fieldset {
                        objectName: "modeGroup"
                        Layout.fillWidth: true
                        title: "Mode de session"

                        FilterRadioGroup {
                            objectName: "modeRow"
                            Layout.fillWidth: true
                            columns: 2
                            accessibleName: "Mode de session"
                            model: viewState.sessionModeOptions
                            value: viewState.selectedSessionMode
                            onChosen: newValue => viewState.selectSessionMode(newValue)
                        }
                    }

                    Fieldset {
                        objectName: "casCliniquesGroup"
                        Layout.fillWidth: true

                        CheckboxWithLabel {
                            Layout.fillWidth: true
                            label: "Inclure cas cliniques"
                            value: viewState.addCasCliniques
                            onChanged: newValue => viewState.setAddCasCliniques(newValue)
                            onLabelTap: viewState.setAddCasCliniques(!viewState.addCasCliniques)
                        }
                    }
                }
            }
            FocusFollower {
                flickable: form
                margin: root.sz.setHeight(Theme.spaceL)
            }

            // A thin shadow along the top edge of the form.
            Rectangle {
                width: parent.width
                height: root.sz.setHeight(6)
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.edgeFade }
                    GradientStop { position: 1; color: Theme.edgeFadeClear }
                }
            }
        }

        WizardBottomBar {
            Layout.fillWidth: true
            onPrevious: viewState.previous()

            StartButton {
                id: startButton

                objectName: "startButton"
                count: viewState.questionsNumber
                hasQuestions: viewState.hasQuestions
                busy: viewState.busy
                enabled: viewState.canStart
                onClicked: viewState.onPressAction()
            }
        }
    }
}
