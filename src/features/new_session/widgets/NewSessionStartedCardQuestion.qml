pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession

// The session card of one page of the player: the "Modifiée" tab, the question's origin, its
// text, the propositions A to E, and the tool bar (Favoris, Notes, Signaler) with the menu.
// Its rules and its state are NewSessionStartedCardQuestionState's; it only lays them out.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property alias player: cardState.player
    property alias pageIndex: cardState.pageIndex
    // The card's page is the one shown: only then do its controls take the focus.
    property bool isCurrentPage: true
    readonly property int controlFocus: isCurrentPage ? Qt.StrongFocus : Qt.NoFocus
    readonly property alias cardState: cardState
    readonly property color orange: Theme.accent

    // A sheet of the card opened over the player (the state opens it).
    signal sheetRequested(string sheet)

    // The card shows another page: its top, its menu closed, the focus on its first row.
    function rewind() {
        body.contentY = 0
        menu.close()
        const first = propositionRows.itemAt(0)
        if (first)
            first.focus = true
    }

    // The card's page has left the screen: it comes back as a card made again would, at its
    // top, with the photo strip of its notes at the beginning.
    function leftScreen() {
        rewind()
        cardState.card.forgetOwnPlaces()
    }

    // The control that takes the keys when the keyboard brings the card's page: its first
    // proposition; null on a page without any.
    readonly property Item firstControl: propositionRows.count > 0 ? propositionRows.itemAt(0) : null

    NewSessionStartedCardQuestionState {
        id: cardState
        onSheetRequested: sheet => root.sheetRequested(sheet)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The "Modifiée" tab, or a space of its size, so that the body does not move.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: root.sz.setHeight(26)

            Rectangle {
                objectName: "modifiedTab"
                visible: cardState.isModified
                anchors.right: parent.right
                anchors.rightMargin: root.sz.setWidth(Theme.spaceL)
                height: parent.height
                width: modifiedRow.implicitWidth + root.sz.setWidth(Theme.spaceL)
                radius: root.sz.setRadius(6)
                color: Theme.attention
                Accessible.role: Accessible.StaticText
                Accessible.name: "Modifiée"

                Row {
                    id: modifiedRow
                    anchors.centerIn: parent
                    spacing: 4
                    SessionIcon { width: 16; height: 16; name: "person"; color: Theme.onPrimary; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "Modifiée"; color: Theme.onPrimary; font.pixelSize: root.sz.setSp(12); font.weight: Font.DemiBold }
                }
            }
        }

        Flickable {
            id: body

            objectName: "cardBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Nothing to cut, and no bar, while the body fits; a body that scrolls always shows
            // its bar.
            readonly property bool overflows: contentHeight > height
            clip: overflows
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight + root.sz.setHeight(Theme.spaceXl)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                id: bodyBar
                policy: body.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            ColumnLayout {
                id: bodyColumn

                x: root.sz.setWidth(Theme.spaceL)
                width: body.width - 2 * root.sz.setWidth(Theme.spaceL)
                spacing: root.sz.setHeight(10)

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        objectName: "cardHeader"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        textFormat: Text.StyledText
                        color: Theme.backIcon
                        font.pixelSize: root.sz.setSp(14)
                        text: cardState.headerHtml
                    }
                    ToolButton {
                        id: menuButton
                        objectName: "cardMenuButton"
                        visible: menu.count > 0
                        focusPolicy: root.controlFocus
                        Accessible.name: "Menu de la question"
                        implicitWidth: 40
                        implicitHeight: 40
                        contentItem: SessionIcon { name: "more"; color: Theme.backIcon }
                        background: IconButtonHighlight {}
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: menu.openAt(menuButton)
                        FocusRing { circle: true; gap: -2 }
                        PointerCursor {}

                        CardMenu {
                            id: menu
                            card: cardState.card
                        }
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "casCliniqueLine"
                    visible: text !== ""
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: cardState.casCliniqueLine
                    color: Theme.textDark
                    font.pixelSize: root.sz.setSp(14)
                    font.weight: Font.Bold
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "questionText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: cardState.text
                    color: Theme.textDark
                    font.pixelSize: root.sz.setSp(16)
                }
                // The images: a shimmer until their names are in (it stays when they do not come).
                QuestionImagesShimmer {
                    Layout.fillWidth: true
                    visible: cardState.hasPictures && cardState.card.isLoadingImages
                }
                QuestionImages {
                    Layout.fillWidth: true
                    visible: cardState.hasPictures && cardState.card.areQuestionImagesAlreadyLoaded
                    card: cardState.card
                    takesFocus: root.isCurrentPage
                }
                // The propositions; they take the keyboard focus when the card is built.
                FocusScope {
                    id: rows
                    Layout.fillWidth: true
                    implicitHeight: rowsColumn.implicitHeight

                    ColumnLayout {
                        id: rowsColumn
                        width: parent.width
                        spacing: root.sz.setHeight(Theme.spaceS)

                        // One row a proposition; the rows stay while their ticks and marks change.
                        Repeater {
                            id: propositionRows
                            model: cardState.propositions

                            AnswerItem {
                                required property int index
                                required property var modelData

                                objectName: "answer" + modelData.letter
                                Layout.fillWidth: true
                                letter: modelData.letter
                                proposition: modelData.text
                                ticked: modelData.ticked
                                correct: modelData.correct
                                mark: modelData.mark
                                enabled: modelData.enabled
                                focusPolicy: root.controlFocus
                                focus: index === 0
                                onClicked: cardState.tapProposition(letter)
                            }
                        }
                    }
                }
            }
        }

        // The tool bar; a tool that holds something is orange.
        RowLayout {
            objectName: "toolBar"
            visible: !cardState.isTextPage
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: root.sz.setHeight(56)
            spacing: 0

            ToolItem {
                objectName: "favoritesButton"
                text: "Favoris"
                iconName: cardState.hasFavourites ? "heart" : "heartOutline"
                outlineName: "Heart icon"
                active: cardState.hasFavourites
                onClicked: cardState.showFavoriteLists()
            }
            // The question card's own pictures: the notes icon with a note, else the card's
            // note outline.
            ToolItem {
                objectName: "notesButton"
                text: "Notes"
                iconSource: cardState.hasNoteOrAttachments
                            ? "qrc:/Kavro/Core/ui/widgets/question_expansion_tile/assets/icons/speaker_notes.svg"
                            : "qrc:/Kavro/Core/ui/widgets/question_expansion_tile/assets/images/card_note_icon.svg"
                outlineName: "Note icon"
                active: cardState.hasNoteOrAttachments
                onClicked: cardState.showNote()
            }
            ToolItem {
                objectName: "reportButton"
                text: "Signaler"
                iconName: cardState.isReported ? "warning" : "warningOutline"
                outlineName: "Report icon"
                active: cardState.isReported
                onClicked: cardState.reportQuestion()
            }
        }
    }

    // The fade over the bottom edge of the body while it scrolls. It handles no pointer input:
    // a tap on it reaches the row beneath.
    Rectangle {
        objectName: "bodyFade"
        x: body.x
        y: body.y + body.height - height
        width: body.width - (bodyBar.visible ? bodyBar.width : 0)
        height: Math.min(root.sz.setHeight(Theme.spaceXl), body.height / 4)
        visible: body.visible && body.overflows
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surfaceClear }
            GradientStop { position: 1; color: Theme.surface }
        }
    }

    component ToolItem: AbstractButton {
        id: tool

        property string iconName
        // A picture of its own in place of the player's icon named `iconName`.
        property url iconSource
        // What assistive technology calls the outline picture shown while the tool is not active.
        property string outlineName
        property bool active
        readonly property sizeContext sz: SizeConfigExtension.context
        readonly property color tint: active ? Theme.accent : Theme.backIcon

        Layout.fillWidth: true
        Layout.fillHeight: true
        focusPolicy: root.controlFocus
        Accessible.name: text
        ToolTip.visible: toolTip.shown
        ToolTip.text: text
        ToolTip.delay: 500
        ToolTipRule { id: toolTip }
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: Column {
            spacing: 2
            SessionIcon {
                objectName: "toolIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: tool.sz.setHeight(24)
                height: width
                name: tool.iconName
                source: tool.iconSource
                color: tool.tint
                OutlinePictureName {
                    anchors.fill: parent
                    name: tool.outlineName
                    shown: !tool.active
                }
            }
            Label {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: tool.text
                color: tool.tint
                font.pixelSize: tool.sz.setSp(12)
            }
        }
        background: Rectangle {
            color: tool.hovered ? Theme.playerRowHoverFill : "transparent"
            radius: 8
        }
        FocusRing { cornerRadius: 8; gap: 0 }

        PointerCursor {}
    }
}
