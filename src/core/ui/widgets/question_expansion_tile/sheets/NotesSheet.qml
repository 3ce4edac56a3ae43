pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The note of a question: its text (collapsed after 13 lines), its photos with a tile that
// adds one, and the menu that changes or deletes the text. Everything goes through the card's
// question tools, whose photo ids the strip shows.
BottomSheet {
    id: root

    property QuestionCardState card
    readonly property QuestionTools tools: card ? card.tools : null
    property bool noteCollapsed: true

    objectName: "notesSheet"
    heightRatio: 0.7
    onOpened: sheetState.sheetOpened()

    NotesSheetState {
        id: sheetState
        card: root.card
        flags: root.flags
        // The strip goes where the state says, once laid out.
        onRestoreStrip: {
            strip.forceLayout()
            strip.contentX = strip.originX + sheetState.stripRestoreOffset(strip.contentWidth - strip.width)
            sheetState.stripRestored()
        }
    }

    function editNote(fromModify) {
        root.card.openSheet(CardSheet.NoteEditor, { fromModify: fromModify })
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: root.sz.setHeight(Theme.spaceS)

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceS)
            SheetTitle {
                Layout.fillWidth: true
                text: "Notes"
            }
            RoundButton {
                id: menuButton
                objectName: "noteMenuButton"
                flat: true
                implicitWidth: root.sz.setHeight(40)
                implicitHeight: implicitWidth
                icon.source: "../assets/icons/more_vert.svg"
                icon.color: Theme.backIcon
                Accessible.name: "Menu de la note"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: noteMenu.openAt(menuButton)
                FocusRing { circle: true; gap: -1 }
                PointerCursor {}
            }
        }

        AppMenu {
            id: noteMenu
            objectName: "noteMenu"
            openingOffset: Qt.point(-28, 25)
            AppMenuItem {
                objectName: "modifyTextItem"
                text: "Modifier texte"
                icon.source: "../assets/icons/edit.svg"
                enabled: root.card && root.card.hasNote
                onTriggered: root.editNote(true)
            }
            AppMenuItem {
                objectName: "deleteTextItem"
                text: "Supprimer texte"
                icon.source: "../assets/icons/delete.svg"
                enabled: root.card && root.card.hasNote
                onTriggered: root.card.openSheet(CardSheet.DeleteNote, { notes: sheetState })
            }
        }

        // Loading (a spinner in the middle of the body), failure, or the note and its photos.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.tools && root.tools.busy
            PageSpinner {
                objectName: "notesSpinner"
                anchors.centerIn: parent
            }
        }
        LoadingError {
            objectName: "notesError"
            Layout.fillWidth: true
            Layout.preferredHeight: 300
            visible: !(root.tools && root.tools.busy) && root.flags.loadError
            imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
            message: root.flags.loadErrorText
            pullToRefresh: true
            onPulled: sheetState.loadAttachments()
        }
        Flickable {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !(root.tools && root.tools.busy) && !root.flags.loadError
            clip: true
            // Room above the note's text for its focus ring, which the clip would cut.
            topMargin: 4
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                width: content.width
                spacing: root.sz.setHeight(10)

                ExpandableText {
                    id: noteText
                    objectName: "noteText"
                    Layout.fillWidth: true
                    Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
                    Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
                    maxLines: 13
                    collapsed: root.noteCollapsed
                    onToggled: isCollapsed => root.noteCollapsed = isCollapsed
                    // The placeholder at half opacity; its ring at full.
                    color: startsNote ? Theme.textDarkHalf : Theme.textDark
                    font.pixelSize: root.sz.setSp(15)
                    text: root.card && root.card.hasNote ? root.card.note.trim() : "Saisissez votre text..."
                    // Without a note, the placeholder starts one: a tap, or Enter or Space once Tab
                    // has reached it.
                    readonly property bool startsNote: root.card !== null && !root.card.hasNote
                    activeFocusOnTab: startsNote
                    Accessible.role: startsNote ? Accessible.Button : Accessible.StaticText
                    Keys.onReturnPressed: if (startsNote) root.editNote(false)
                    Keys.onEnterPressed: if (startsNote) root.editNote(false)
                    Keys.onSpacePressed: if (startsNote) root.editNote(false)
                    ExclusiveTapHandler {
                        enabled: noteText.startsNote
                        onActivated: root.editNote(false)
                    }
                    HoverHandler {
                        enabled: noteText.startsNote
                        cursorShape: Qt.PointingHandCursor
                    }
                    FocusRing {
                        cornerRadius: 4
                        visible: noteText.startsNote && shown
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: Theme.mutedText
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
                    text: "Pièces jointes:"
                    font.pixelSize: root.sz.setSp(16)
                    font.weight: Font.Light
                    color: Theme.backIcon
                }
                ListView {
                    id: strip
                    // Room around each tile for its focus ring, which the strip's clip would cut.
                    readonly property real ringRoom: 5
                    objectName: "photoStrip"
                    Layout.fillWidth: true
                    Layout.leftMargin: root.sz.setWidth(Theme.spaceL) - ringRoom
                    Layout.preferredHeight: 80 + 2 * ringRoom
                    orientation: ListView.Horizontal
                    spacing: (root.sz.isDesktopSize ? 16 : root.sz.setWidth(Theme.spaceS)) - 2 * ringRoom
                    clip: true
                    keyNavigationEnabled: true
                    model: root.tools ? root.tools.attachmentCount + 1 : 1
                    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
                    onContentXChanged: sheetState.stripScrolled(contentX - originX)
                    delegate: Item {
                        id: slot
                        required property int index
                        readonly property bool isAddTile: index >= (root.tools ? root.tools.attachmentCount : 0)
                        width: 80 + 2 * strip.ringRoom
                        height: 80 + 2 * strip.ringRoom
                        NetworkImageView {
                            objectName: "photoTile" + slot.index
                            anchors.fill: parent
                            anchors.margins: strip.ringRoom
                            visible: !slot.isAddTile
                            radius: root.sz.setRadius(8)
                            address: root.tools && !slot.isAddTile ? root.tools.previewAddresses[slot.index] : ""
                            placeholderIcon: true
                            activeFocusOnTab: visible
                            Accessible.role: Accessible.Button
                            Accessible.name: "Photo " + (slot.index + 1)
                            onTapped: sheetState.openPhoto(slot.index)
                        }
                        AddPhotoTile {
                            objectName: "addPhotoTile"
                            anchors.fill: parent
                            anchors.margins: strip.ringRoom
                            visible: slot.isAddTile
                            uploading: root.tools && root.tools.isUploading
                            onActivated: NavigationService.openOverlay(Qt.resolvedUrl("PhotoSourceSheet.qml"),
                                                                       { target: sheetState, cameraAvailable: root.tools.cameraAvailable })
                        }
                    }
                }
            }
        }
    }
}
