import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession

// The results of a classic session that just ended (route "sessionStatisticsView"): the mark
// on the gauge with its mention, the number of questions and the time spent, the correct,
// wrong and skipped answers, the mode, and the way back home.
Page {
    id: root

    property var routeArguments: ({})
    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property alias viewState: viewState
    // A readable column, centred on wide windows.
    readonly property real columnWidth: Math.min(width - 2 * sz.setWidth(20), 640)
    // Brought by the keyboard (Enter on "Terminer"), the page rings its way home.
    PageFocus.firstControl: homeButton

    background: Rectangle { color: Theme.scaffoldBackground }

    SessionStatisticsViewState {
        id: viewState
        arguments: root.routeArguments
    }

    NoGlowFlickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * root.sz.setHeight(20)

        ColumnLayout {
            id: column

            x: (scroller.width - width) / 2
            y: root.sz.setHeight(20)
            width: root.columnWidth
            spacing: 0

            Label {
                textFormat: Text.PlainText
                objectName: "resultsTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Résultats de la session"
                color: Theme.primary
                font.pixelSize: root.sz.setSp(24)
                font.weight: Font.DemiBold
            }
            ResultsGauge {
                id: gauge
                objectName: "resultsGauge"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(20)
                Layout.preferredWidth: Math.min(root.columnWidth * 0.7, root.sz.setHeight(240), 320)
                value: viewState.note
                centreLabel: viewState.percentageText(gauge.shownValue)
                bottomLabel: viewState.mention
            }
            ResultsDivider {}

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                ResultsFigure {
                    objectName: "questionsFigure"
                    value: viewState.questionsNumber
                    label: "Questions"
                }
                ResultsFigure {
                    objectName: "elapsedFigure"
                    value: viewState.elapsedText
                    label: "Temps écoulé"
                }
                ResultsFigure {
                    objectName: "perQuestionFigure"
                    value: viewState.perQuestionText
                    label: "Par question"
                }
            }
            ResultsDivider {}

            QuestionsStats {
                objectName: "correctStats"
                Layout.fillWidth: true
                label: "Réponses correctes"
                color: Theme.success
                total: viewState.questionsNumber
                count: viewState.correctAnswers
                fraction: viewState.correctFraction
            }
            QuestionsStats {
                objectName: "wrongStats"
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(Theme.spaceL)
                label: "Réponses incorrectes"
                color: Theme.error
                total: viewState.questionsNumber
                count: viewState.wrongAnswers
                fraction: viewState.wrongFraction
            }
            QuestionsStats {
                objectName: "skippedStats"
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(Theme.spaceL)
                label: "Questions ignorées"
                color: Theme.attention
                total: viewState.questionsNumber
                count: viewState.questionsNotAnswered
                fraction: viewState.notAnsweredFraction
            }
            ResultsDivider {}

            RowLayout {
                objectName: "modeLine"
                Layout.fillWidth: true
                spacing: 0
                Accessible.role: Accessible.StaticText
                Accessible.name: "Mode session :  " + viewState.mode

                Label {
                    textFormat: Text.PlainText
                    text: "Mode session :  "
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(16)
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "modeValue"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: viewState.mode
                    color: Theme.accent
                    font.pixelSize: root.sz.setSp(16)
                    font.weight: Font.DemiBold
                }
            }
            AppButton {
                id: homeButton
                objectName: "homeButton"
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(28)
                text: "Accueil"
                focus: true
                onClicked: NavigationService.pop()
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: Math.min(root.sz.setWidth(Theme.spaceS), 10)

                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: root.sz.setHeight(22)
                            height: width
                            sourceSize.width: width
                            sourceSize.height: height
                            source: "qrc:/Kavro/Features/NewSession/assets/icons/home_white.svg"
                        }
                        Label {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Accueil"
                            color: Theme.onPrimary
                            font.pixelSize: root.sz.setSp(16)
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
    FocusFollower {
        flickable: scroller
        margin: root.sz.setHeight(Theme.spaceL)
    }
}
