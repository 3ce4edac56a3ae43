pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Kavro.Core

// The user's favourite lists: a tap on a row puts the card's question into that list or takes
// it out; "+" creates a list. The lists are those of the card's question tools, loaded afresh
// at each opening.
BottomSheet {
    id: root

    property QuestionCardState card
    readonly property QuestionTools tools: card ? card.tools : null

    objectName: "favoriteListsSheet"
    heightRatio: 0.7
    onOpened: sheetState.sheetOpened()
    onClosed: sheetState.sheetClosed()

    FavoriteListsSheetState {
        id: sheetState
        card: root.card
        flags: root.flags
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: root.sz.setHeight(Theme.spaceS)

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            SheetTitle {
                Layout.fillWidth: true
                text: "Mes listes"
            }
            // A round button of 56 by 56 (the style's insets would draw it smaller).
            RoundButton {
                objectName: "newListButton"
                implicitWidth: 56
                implicitHeight: 56
                topInset: 0
                bottomInset: 0
                leftInset: 0
                rightInset: 0
                icon.source: "../assets/icons/add.svg"
                icon.color: Theme.onPrimary
                Material.background: Theme.primary
                ToolTip.visible: newListTip.shown
                ToolTip.text: "Nouvelle liste"
                ToolTipRule { id: newListTip }
                Accessible.name: "Nouvelle liste"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.card.openSheet(CardSheet.NewList)
                // Outside the disc, whose colour is the ring's.
                FocusRing { circle: true; gap: 3 }
                PointerCursor {}
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageSpinner {
                objectName: "listsSpinner"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 100
                visible: root.tools && root.tools.busy
                running: visible
            }
            LoadingError {
                objectName: "listsError"
                anchors.left: parent.left
                anchors.right: parent.right
                height: 300
                visible: !(root.tools && root.tools.busy) && root.flags.loadError
                imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
                message: root.flags.loadErrorText
                pullToRefresh: true
                onPulled: sheetState.loadLists()
            }
            ListView {
                id: lists
                objectName: "listRows"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                topMargin: 8
                bottomMargin: 8
                spacing: 8
                clip: true
                focus: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                // The keys start on the first row, however late the lists come.
                onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
                // The arrows take the keys from row to row with the ring, as Tab would.
                function step(down) {
                    if (down)
                        incrementCurrentIndex()
                    else
                        decrementCurrentIndex()
                    KeyboardFocus.showRing(currentItem)
                }
                Keys.onUpPressed: lists.step(false)
                Keys.onDownPressed: lists.step(true)
                visible: !(root.tools && root.tools.busy) && !root.flags.loadError && count > 0
                model: root.tools ? root.tools.lists : []
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    required property var questions
                    required property int index
                    readonly property bool holds: sheetState.holdsList(questions)
                    objectName: "listRow" + index
                    width: lists.width
                    height: 64
                    Accessible.name: modelData.name + (holds ? ", contient la question" : "")
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: sheetState.toggleList(index)
                    background: Rectangle {
                        radius: 8
                        color: row.holds ? Theme.accentSoft : Theme.track
                        Behavior on color { ColorAnimation { duration: 300 } }
                    }
                    // A sheet the keyboard opened shows the ring on the row its list starts on.
                    FocusRing {
                        cornerRadius: 8
                        gap: 0
                        focused: row.activeFocus
                    }
                    contentItem: RowLayout {
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            leftPadding: 16 - row.leftPadding
                            text: row.modelData.name
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            color: row.holds ? Theme.onPrimary : Theme.backIcon
                        }
                        Item {
                            Layout.preferredWidth: 28
                            Layout.preferredHeight: 28
                            Layout.rightMargin: 24 - row.rightPadding
                            IconImage {
                                anchors.fill: parent
                                visible: row.holds && root.flags.busyIndex !== row.index
                                source: "../assets/icons/favorite.svg"
                                color: Theme.accent
                            }
                            // A ring of 28 by 28 with a stroke of 3.
                            SmallSpinner {
                                objectName: "rowSpinner"
                                anchors.centerIn: parent
                                width: 28
                                height: 28
                                visible: root.flags.busy && root.flags.busyIndex === row.index
                                running: visible
                                strokeWidth: 3
                                color: Theme.onPrimary
                            }
                        }
                    }
                    PointerCursor {}
                }
            }
            ColumnLayout {
                objectName: "noLists"
                anchors.centerIn: parent
                visible: !(root.tools && root.tools.busy) && !root.flags.loadError && lists.count === 0
                Image {
                    objectName: "noListsPicture"
                    Layout.alignment: Qt.AlignHCenter
                    source: "../assets/images/no_favorites.svg"
                    sourceSize.height: 250
                    Accessible.name: "No favorites"
                }
                Label {
                    objectName: "noListsText"
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: "Aucune liste ajoutée"
                    font.pixelSize: root.sz.setSp(18)
                    color: Theme.mutedText
                }
            }
        }
    }
}
