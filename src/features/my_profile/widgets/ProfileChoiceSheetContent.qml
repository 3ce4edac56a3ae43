pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyProfile

// What a profile choice sheet holds below its handle: the title, the search field (country,
// wilaya, faculty) and the list of entries, its empty text or "Aucun résultat trouvé".
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property ProfileChoiceSheet sheet

    spacing: 0

    Label {
        textFormat: Text.PlainText
        objectName: "sheetTitle"
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(6)
        horizontalAlignment: Text.AlignHCenter
        text: root.sheet.title
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(20)
        font.weight: Font.DemiBold
    }

    TextField {
        id: search

        objectName: "searchField"
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceM)
        Layout.leftMargin: root.sz.setWidth(20)
        Layout.rightMargin: root.sz.setWidth(20)
        visible: root.sheet.searchable
        enabled: !root.sheet.isEmpty
        focus: root.sheet.searchable
        maximumLength: 100
        placeholderText: "Recherche"
        placeholderTextColor: Theme.hint
        leftPadding: root.sz.setHeight(40)
        font.pixelSize: root.sz.setSp(16)
        inputMethodHints: Qt.ImhNoPredictiveText
        text: root.sheet.searchText
        Accessible.name: "Recherche"
        onTextEdited: root.sheet.searchText = text
        onAccepted: root.sheet.searchText = text
        Keys.onDownPressed: list.forceActiveFocus()

        Image {
            objectName: "searchIcon"
            x: root.sz.setHeight(10)
            // On the line of the text, which the field's paddings place.
            y: search.topPadding + (search.height - search.topPadding - search.bottomPadding - height) / 2
            visible: search.text.length === 0
            width: root.sz.setHeight(22)
            height: width
            source: "qrc:/Kavro/Features/MyProfile/assets/icons/search.svg"
            sourceSize.width: width
            sourceSize.height: height
            opacity: 0.5
        }
        FocusRing {
            id: searchRing
            cornerRadius: 4
            focused: search.activeFocus
        }
        // One line under the text: the ring or the field's own underline, not both.
        Binding {
            target: search.background
            property: "visible"
            value: !searchRing.shown
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceS)

        Label {
            textFormat: Text.PlainText
            objectName: "emptyText"
            anchors.centerIn: parent
            visible: root.sheet.isEmpty
            text: root.sheet.emptyText
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
        }

        LoadingError {
            objectName: "noResult"
            anchors.fill: parent
            visible: root.sheet.hasNoResult
            interactive: false
            imagePath: "qrc:/Kavro/Features/MyProfile/assets/images/no_result_found.svg"
            message: "Aucun résultat trouvé"
        }

        ListView {
            id: list

            objectName: "choiceList"
            anchors.fill: parent
            visible: root.sheet.rows.count > 0
            clip: true
            model: root.sheet.rows
            keyNavigationEnabled: true
            activeFocusOnTab: true
            // A sheet without a search opens with the keys in its list, as the others in their
            // field; the list starts on the field's value.
            focus: !root.sheet.searchable
            Component.onCompleted: if (root.sheet.currentRow >= 0) currentIndex = root.sheet.currentRow
            boundsBehavior: root.sheet.searchable ? Flickable.DragOverBounds : Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // A pull down on a searchable sheet starts again from every entry.
            PullToRefresh {
                parent: list
                flickable: list
                active: root.sheet.searchable
                onPulled: {
                    list.forceActiveFocus()
                    root.sheet.reset()
                }
            }

            delegate: ProfileChoiceRow {
                required property int index
                required property string rowName
                required property string rowFlag

                objectName: "choiceRow" + index
                width: list.width
                text: rowName
                flag: rowFlag
                highlighted: ListView.isCurrentItem && list.activeFocus
                onClicked: root.sheet.choose(index)
            }
            Keys.onReturnPressed: root.sheet.choose(list.currentIndex)
            Keys.onEnterPressed: root.sheet.choose(list.currentIndex)
            Keys.onSpacePressed: root.sheet.choose(list.currentIndex)
        }
    }
}
