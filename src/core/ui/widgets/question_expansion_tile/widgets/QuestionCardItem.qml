pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One question of the list, notes and search screens: a header line and the question's text;
// opened, its images, propositions and the tools (favourite lists, notes, report). The card
// keeps its own copies of the question's user fields in `state`, filed in the page storage of
// its route, so that a card made again there comes back as it was left; every action goes
// through the question tools of its owner (the card controller unless the host gives others).
// The host hears of what happened to the question and decides whether its row leaves.
FocusScope {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property questionModel question
    property QuestionTools tools: QuestionExpansionTileController.tools
    // The host screen's controller (a QuestionCardHost).
    property QtObject host
    // The page storage of the host's route.
    property PageStorage pageStorage
    // The keyword highlighted in the text and the propositions ("" for none).
    property string searchKeyword
    readonly property alias state: cardState
    readonly property bool highlighting: searchKeyword !== ""

    signal expand()

    implicitHeight: frame.implicitHeight
    // Keys that come back to the row (its list's arrows) come to the card itself, not to the
    // button of it that held them last.
    onActiveFocusChanged: if (!activeFocus) KeyboardFocus.forgetFocusedPart(frame)
    // Made with its true height: a list places it by that height.
    Component.onCompleted: LayoutSettling.settle(frame)

    QuestionCardState {
        id: cardState
        question: root.question
        tools: root.tools
        host: root.host
        pageStorage: root.pageStorage
    }

    CustomExpansionTile {
        id: frame
        objectName: "cardFrame"
        width: parent.width
        focus: true
        expanded: cardState.expanded
        card: cardState
        isAnswerModified: cardState.isAnswerModified
        onExpansionChanged: isOpen => {
            cardState.expanded = isOpen
            if (isOpen)
                root.expand()
        }
        onLongPressed: cardState.longPress()

        title: Label {
            objectName: "cardHeader"
            width: parent ? parent.width : 0
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            maximumLineCount: cardState.expanded ? 5 : 2
            elide: Text.ElideRight
            color: Theme.hint
            font.pixelSize: root.sz.setSp(12)
            text: cardState.headerRichText
        }
        subtitle: TextHighlight {
            objectName: "cardText"
            width: parent ? parent.width : 0
            plainText: root.question.text
            highlights: root.highlighting ? [root.searchKeyword] : []
            maxLines: cardState.expanded ? 15 : 3
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(16)
        }

        // The images: a shimmer until their names are in (it stays when they do not come). The
        // image row is inset as the propositions are, within its own padding.
        QuestionImagesShimmer {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceS)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceS)
            visible: cardState.isLoadingImages
        }
        QuestionImages {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceS)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceS)
            visible: root.question.hasPictures && cardState.areQuestionImagesAlreadyLoaded
            card: cardState
        }
        Repeater {
            model: cardState.presentLetters
            delegate: AnswerItem {
                required property string modelData
                required property int index
                objectName: "answer" + modelData
                Layout.fillWidth: true
                Layout.leftMargin: root.sz.setWidth(Theme.spaceS)
                Layout.rightMargin: root.sz.setWidth(Theme.spaceS)
                Layout.bottomMargin: modelData === "E" ? 0 : root.sz.setHeight(Theme.spaceM)
                letter: modelData
                proposition: root.question["proposition" + modelData] || ""
                marked: cardState.markedLetters.indexOf(modelData) >= 0
                highlights: root.highlighting ? [root.searchKeyword] : []
            }
        }
        Item { Layout.preferredHeight: root.sz.setHeight(23) }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: root.sz.setHeight(Theme.spaceS)
            ToolButtonItem {
                objectName: "favoritesButton"
                Layout.fillWidth: true
                label: "Favoris"
                active: cardState.listesFavorisCount > 0
                activeIcon: "../assets/icons/favorite.svg"
                outlineIcon: "../assets/images/card_heart_icon.svg"
                outlineIconName: "Heart icon"
                activeIconSize: root.sz.setHeight(26)
                outlineIconSize: root.sz.setHeight(22)
                onActivated: cardState.openSheet(CardSheet.FavoriteLists)
            }
            ToolButtonItem {
                objectName: "notesButton"
                Layout.fillWidth: true
                label: "Notes"
                active: cardState.hasNote || cardState.hasAttachments
                activeIcon: "../assets/icons/speaker_notes.svg"
                outlineIcon: "../assets/images/card_note_icon.svg"
                outlineIconName: "Note icon"
                activeIconSize: root.sz.setHeight(27)
                outlineIconSize: root.sz.setHeight(24.4)
                onActivated: cardState.openSheet(CardSheet.Notes)
            }
            ToolButtonItem {
                objectName: "reportButton"
                Layout.fillWidth: true
                label: "Signaler"
                active: cardState.isReported
                activeIcon: "../assets/icons/report_problem.svg"
                outlineIcon: "../assets/images/card_report_icon.svg"
                outlineIconName: "Report icon"
                activeIconSize: root.sz.setHeight(27)
                // The outline picture at its own size.
                outlineIconSize: 24
                onActivated: if (cardState.canReport()) cardState.openSheet(CardSheet.Report)
            }
        }
    }
}
