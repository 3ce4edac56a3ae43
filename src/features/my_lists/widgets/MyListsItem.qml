import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Kavro.Core
import Kavro.Features.MyLists

// One favourite list on the lists screen: the heart with the count of its questions, its name
// (trimmed, first letter upper-cased) and its menu. A tap opens the list's questions.
ItemDelegate {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property var list
    property string displayName
    property int questionsCount: 0
    property MyListsViewState viewState

    objectName: "listRow"
    text: displayName
    Accessible.name: displayName
    // A click opens the list without leaving a ring behind; the keyboard gives it the focus.
    focusPolicy: Qt.TabFocus
    padding: sz.setWidth(Theme.spaceM)
    onClicked: viewState.openList(list)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onMenuPressed: openMenu()

    // The menu opens right below the row's menu button, its right edge under the button's.
    function openMenu() {
        const items = root.contentItem.children
        let button = null
        for (let i = 0; i < items.length; ++i) {
            if (items[i].objectName === "listMenuButton")
                button = items[i]
        }
        const corner = button.mapToItem(root, button.width, button.height)
        menu.x = corner.x - menu.width
        menu.y = corner.y
        menu.open()
    }

    // Hover and press only: the keyboard focus shows as the ring.
    background: IconButtonHighlight { cornerRadius: 0 }

    MyListsItemPopupMenu {
        id: menu
        list: root.list
        viewState: root.viewState
    }

    contentItem: RowLayout {
        spacing: root.sz.setWidth(Theme.spaceL)

        Item {
            Layout.preferredWidth: root.sz.setHeight(48)
            Layout.preferredHeight: root.sz.setHeight(48)

            Image {
                anchors.fill: parent
                sourceSize.width: width
                sourceSize.height: height
                source: "qrc:/Kavro/Features/MyLists/assets/images/heart_icon.svg"
                Accessible.role: Accessible.Graphic
                Accessible.name: "Heart icon"
            }
            Rectangle {
                objectName: "countBadge"
                x: parent.width - width * 0.75
                y: parent.height - height * 0.75
                width: root.sz.setHeight(26)
                height: width
                radius: width / 2
                color: Theme.accent
                Label {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    text: root.questionsCount
                    color: Theme.onPrimary
                    font.pixelSize: root.sz.setSp(13)
                    font.weight: Font.DemiBold
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            objectName: "listName"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.displayName
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(17)
        }
        ToolButton {
            objectName: "listMenuButton"
            Layout.preferredWidth: root.sz.setHeight(44)
            Layout.preferredHeight: root.sz.setHeight(44)
            padding: 0
            display: AbstractButton.IconOnly
            icon.source: "qrc:/Kavro/Features/MyLists/assets/icons/more_vert.svg"
            icon.color: Theme.backIcon
            text: "Options de la liste"
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.openMenu()
            background: IconButtonHighlight {}
            FocusRing { circle: true; gap: -2 }
            PointerCursor {}
        }
    }
    // The row's own ring, not while its menu button has the keys.
    FocusRing {
        gap: -2
        focused: root.activeFocus && root.Window.activeFocusItem === root
    }
    PointerCursor {}
}
