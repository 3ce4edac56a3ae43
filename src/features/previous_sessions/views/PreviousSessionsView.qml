pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.PreviousSessions

// The history (route "previousSessions"): one card per session the user played; a card opens
// the actions of its session (resume, restart, delete).
Page {
    id: root

    property PreviousSessionsController controller
    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property alias viewState: viewState
    readonly property bool busy: controller ? controller.busy : false
    readonly property int sessionCount: controller ? controller.sessions.count : 0
    // A readable column, centred on wide windows.
    readonly property real columnWidth: Math.min(width, 720)

    background: Rectangle { color: Theme.scaffoldBackground }

    PreviousSessionsViewState {
        id: viewState
        controller: root.controller
    }

    Component.onCompleted: viewState.load()

    // The sessions' first card, once there are some.
    PageFocus.firstControl: list.visible && list.count > 0 ? list : null

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CustomAppBar {
            Layout.fillWidth: true
            title: "Sessions précedentes"
            onHomePressed: NavigationService.pop()
        }

        ContentStateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            content: viewState.content
            errorMessage: viewState.loadingErrorMessage
            onReload: viewState.load()

            ListView {
                id: list

                objectName: "sessionsList"
                width: root.columnWidth
                height: parent.height
                anchors.horizontalCenter: parent.horizontalCenter
                model: root.controller ? root.controller.sessions : null
                clip: true
                spacing: root.sz.setHeight(Theme.spaceM)
                topMargin: root.sz.setHeight(Theme.spaceM)
                bottomMargin: root.sz.setHeight(Theme.spaceM)
                boundsBehavior: Flickable.DragOverBounds
                keyNavigationEnabled: true
                ScrollBar.vertical: ScrollBar {}

                PullToRefresh {
                    objectName: "listPullIndicator"
                    parent: list
                    flickable: list
                    onPulled: viewState.load()
                }

                delegate: SessionCard {
                    required property var sessionId
                    required property string sessionState
                    required property int wrongAnswers

                    x: Math.min(root.sz.setWidth(Theme.spaceL), 24)
                    width: list.width - 2 * x
                    onClicked: viewState.openActions(sessionId, sessionState, wrongAnswers)
                }
            }
            FocusFollower {
                flickable: list
                margin: root.sz.setHeight(Theme.spaceL)
            }

            // No session: a picture and a text, pulled down to load again.
            empty: NoGlowFlickable {
                id: emptyView

                objectName: "emptySessionsView"
                anchors.fill: parent
                contentWidth: width
                contentHeight: Math.max(height, emptyColumn.implicitHeight)
                boundsBehavior: Flickable.DragOverBounds

                PullToRefresh {
                    objectName: "emptyPullIndicator"
                    parent: emptyView
                    flickable: emptyView
                    onPulled: viewState.load()
                }

                ColumnLayout {
                    id: emptyColumn

                    x: (emptyView.width - width) / 2
                    width: Math.min(emptyView.width - 2 * root.sz.setWidth(40), 480)
                    y: Math.max(0, (emptyView.height - implicitHeight) / 2)
                    spacing: root.sz.setHeight(Theme.spaceXl)

                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Math.min(emptyColumn.width, 260)
                        Layout.preferredHeight: Layout.preferredWidth * 200 / 240
                        sourceSize.width: width
                        sourceSize.height: height
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/Kavro/Features/PreviousSessions/assets/images/no_previous_sessions.svg"
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "emptySessionsText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Aucune session précedente"
                        color: Theme.backIcon
                        font.pixelSize: root.sz.setSp(20)
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
