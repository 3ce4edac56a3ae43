pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.SearchByKeyword

// The screen of the route "searchByKeyword" ("Recherche par mot clé"): a keyword of at least 3
// characters searched 500 ms after the last key, at once on Enter, on a chip and on a pull;
// the results as question cards with the keyword highlighted.
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property SearchByKeywordController controller
    readonly property alias viewState: viewState
    readonly property alias hint: hint
    // The field, the chips and the cards keep one readable, centred column on a wide window.
    readonly property real readableWidth: sz.readableListWidth(width)

    background: Rectangle { color: Theme.scaffoldBackground }

    SearchByKeywordViewState {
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

    // Takes the keyboard focus away from the search field.
    Item { id: focusSink }

    ColumnLayout {
        id: screen

        anchors.fill: parent
        spacing: 0

        CustomAppBar {
            Layout.fillWidth: true
            title: "Recherche par mot clé"
            onHomePressed: NavigationService.pop()
        }

        TextField {
            id: field
            objectName: "searchField"
            // The screen opens with the keys in its field.
            focus: true
            Layout.preferredWidth: root.readableWidth - 2 * root.sz.setWidth(Theme.spaceL)
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            maximumLength: 100
            placeholderText: "Recherche"
            // While empty, "Recherche" follows the search icon.
            leftPadding: text === "" ? searchIcon.x + searchIcon.width + root.sz.setInset(Theme.spaceS)
                                     : root.sz.setInset(Theme.spaceM)
            inputMethodHints: Qt.ImhNoPredictiveText
            font.pixelSize: root.sz.setSp(16)
            color: Theme.textDark
            Accessible.name: "Recherche"
            onTextChanged: viewState.textChanged(text)
            onAccepted: viewState.submitted(text)

            IconImage {
                id: searchIcon
                objectName: "searchIcon"
                x: root.sz.setInset(10)
                // On the line of the text, which the field's paddings place.
                y: field.topPadding + (field.height - field.topPadding - field.bottomPadding - height) / 2
                width: root.sz.setHeight(22)
                height: width
                visible: field.text === ""
                source: "qrc:/Kavro/Features/SearchByKeyword/assets/icons/search.svg"
                color: Theme.hint
                sourceSize.width: root.sz.setHeight(22)
                sourceSize.height: root.sz.setHeight(22)
            }
            FocusRing {
                id: fieldRing
                cornerRadius: 4
                focused: field.activeFocus
            }
            // One line under the text: the ring or the field's own underline, not both.
            Binding {
                target: field.background
                property: "visible"
                value: !fieldRing.shown
            }
            // Pointer input is refused while a search runs; keys still reach the field.
            MouseArea {
                anchors.fill: parent
                enabled: root.controller.busy
                visible: enabled
            }
        }

        Label {
            textFormat: Text.PlainText
            objectName: "lengthHint"
            Layout.preferredWidth: root.readableWidth - 2 * root.sz.setWidth(Theme.spaceL)
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.sz.setHeight(Theme.spaceXs)
            text: "Veuillez entrez au moins 3 caractères"
            opacity: viewState.showMinLengthHint && (field.activeFocus || field.text !== "") ? 1 : 0
            color: Theme.error
            font.pixelSize: root.sz.setSp(13)
        }

        Row {
            Layout.preferredWidth: root.readableWidth - 2 * root.sz.setWidth(Theme.spaceL)
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: root.sz.setHeight(6)
            spacing: root.sz.setWidth(10)
            enabled: !root.controller.busy

            FilterChip {
                objectName: "notesChip"
                text: "Avec notes"
                selected: viewState.hasNotesFilter
                onClicked: viewState.toggleNotesFilter()
            }
            FilterChip {
                objectName: "hiddenChip"
                text: "Cachées"
                selected: viewState.isHiddenFilter
                onClicked: viewState.toggleHiddenFilter()
            }
        }

        ContentStateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            content: viewState.content
            errorMessage: viewState.loadingErrorMessage
            onReload: viewState.refresh()

            empty: [
                Image {
                    objectName: "emptySearch"
                    anchors.centerIn: parent
                    visible: viewState.isKeywordTooShort
                    width: Math.min(parent.width - 2 * root.sz.setWidth(40), root.sz.setHeight(260))
                    height: width * 200 / 240
                    sourceSize.width: width
                    sourceSize.height: height
                    source: "qrc:/Kavro/Features/SearchByKeyword/assets/images/empty_search.svg"
                },
                LoadingError {
                    objectName: "noResultPanel"
                    anchors.fill: parent
                    visible: !viewState.isKeywordTooShort
                    interactive: false
                    imagePath: "qrc:/Kavro/Features/SearchByKeyword/assets/images/no_result_found.svg"
                    message: "Aucun résultat trouvé"
                }
            ]

            ListView {
                id: results
                objectName: "resultsList"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.readableWidth
                model: root.controller.questions
                spacing: root.sz.setHeight(Theme.spaceM)
                bottomMargin: root.sz.setHeight(Theme.spaceM)
                boundsBehavior: Flickable.DragOverBounds
                keyNavigationEnabled: true
                clip: true
                ListScrollBar {
                    flickable: results
                }

                // The card is the row itself, so that the row that takes the focus becomes the list's current one.
                delegate: QuestionCardItem {
                    required property var modelData

                    x: root.sz.setWidth(Theme.spaceM)
                    width: ListView.view ? ListView.view.width - 2 * x : 0
                    question: modelData
                    host: root.controller
                    pageStorage: viewState.pageStorage
                    searchKeyword: viewState.lastSearchedKeyword
                    onExpand: {
                        // A card opened from the keyboard keeps the keys; the search field gives them up.
                        if (field.activeFocus)
                            focusSink.forceActiveFocus()
                        hint.cardExpanded()
                    }
                }

                PullToRefresh {
                    parent: results
                    flickable: results
                    onPulled: viewState.refresh()
                }
            }
            FocusFollower {
                flickable: results
                margin: root.sz.setHeight(Theme.spaceL)
            }
        }
    }

    TapAndHoldHintOverlay {
        hint: hint
    }
}
