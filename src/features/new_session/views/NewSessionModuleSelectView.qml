pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession
import Kavro.Features.NewSession.Engine

// Wizard step 1 (route "newSessionModuleSelect"): the modules of the question bank with a
// search; a tap on a module opens its courses.
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property alias viewState: viewState
    // Insets scale with the window, or with the readable width on wide windows.
    readonly property real sideInset: sz.setInset(Theme.spaceL)
    // The step's rows keep the readable width on wide windows, centred.
    readonly property real rowWidth: sz.readableWidth(width) - 2 * sideInset
    // Brought by the keyboard, the step gives the keys to its search field, once the modules
    // are in: the field takes no keys while they load.
    PageFocus.firstControl: searchField.input

    background: Rectangle { color: Theme.scaffoldBackground }

    NewSessionModuleSelectViewState {
        id: viewState
        // Only the search field gives the keys up; a row pressed with the keyboard keeps them.
        onKeyboardDismissed: if (searchField.editing) focusSink.forceActiveFocus()
    }

    Component.onCompleted: viewState.getModule()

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
            step: "Étape 1/3"
            instruction: "Veuillez choisir un module"
        }

        SearchField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: false
            Layout.preferredWidth: root.rowWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.sz.setHeight(Theme.spaceL)
            enabled: viewState.searchEnabled
            text: viewState.lastSearchText
            onSearched: text => viewState.search(text)
        }

        ContentStateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: root.sz.setHeight(Theme.spaceM)
            content: viewState.content
            errorMessage: viewState.errorMessage
            onReload: viewState.getModule()
            // The spinner 200 below the search field; the panels centred in a box of 0.55 of
            // the screen's height.
            spinnerTop: root.sz.setHeight(200) - root.sz.setHeight(Theme.spaceM)
            panelHeight: root.sz.setHeightFraction(0.55)

            empty: [
                LoadingError {
                    objectName: "noResultPanel"
                    width: parent.width
                    height: root.sz.setHeightFraction(0.55)
                    visible: viewState.hasSearchText
                    interactive: false
                    imagePath: "qrc:/Kavro/Features/NewSession/assets/images/no_result_found.svg"
                    message: "Aucun résultat trouvé"
                },
                Label {
                    textFormat: Text.PlainText
                    objectName: "noModuleText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: root.sz.setHeight(100) - root.sz.setHeight(Theme.spaceM)
                    width: root.rowWidth
                    visible: !viewState.hasSearchText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Aucun module enregistré"
                    color: Theme.mutedText
                    font.pixelSize: root.sz.setSp(20)
                }
            ]

            ListView {
                id: moduleList

                objectName: "moduleList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                topMargin: root.sz.setHeight(Theme.spaceXs)
                bottomMargin: root.sz.setHeight(Theme.spaceL)
                spacing: root.sz.setHeight(Theme.spaceM)
                model: NewSessionController.filteredModules

                delegate: ListItem {
                    required property var modelData
                    required property int index

                    x: (moduleList.width - width) / 2
                    width: root.rowWidth
                    title: modelData.name
                    iconSource: "qrc:/Kavro/Features/NewSession/assets/images/new_session_module_icon.svg"
                    iconLabel: "Module icon"
                    onClicked: viewState.openModule(index)
                }

                ScrollBar.vertical: ScrollBar {}

                PullToRefresh {
                    objectName: "modulesPull"
                    parent: moduleList
                    flickable: moduleList
                    onPulled: viewState.getModule()
                }
            }
            FocusFollower {
                flickable: moduleList
                margin: root.sz.setHeight(Theme.spaceL)
            }
        }
    }
}
