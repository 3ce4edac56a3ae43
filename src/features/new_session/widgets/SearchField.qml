import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// The white rounded search field of the wizard's lists: one line, at most 100 characters, the
// placeholder "Recherche" beside a search icon while it is empty. `searched` fires on every
// change of the text and on the Enter key; with `clearable`, a cross empties the field.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // The text to show; the caller binds it to its state, which every search updates.
    property string text
    property bool clearable: false
    // true: the search icon stands before the text at all times; false: only in the
    // placeholder.
    property bool leadingIcon: true
    // True while the text takes the keys.
    readonly property bool editing: input.activeFocus
    // The text field itself, which takes the keys.
    readonly property alias input: input

    signal searched(string text)
    signal cleared()

    implicitWidth: parent ? parent.width : sz.setWidth(375)
    implicitHeight: sz.setHeight(48)

    BoxShadow {
        objectName: "fieldShadow"
        anchors.fill: parent
        radius: root.sz.setRadius(36)
        color: Theme.fieldShadow
        offsetX: 3
        offsetY: 4
        blur: 9
    }

    TextField {
        id: input

        anchors.fill: parent
        text: root.text
        leftPadding: root.leadingIcon ? icon.x + icon.width + root.sz.setInset(Theme.spaceS) : root.sz.setInset(Theme.spaceXl)
        rightPadding: clearButton.visible ? clearButton.width + root.sz.setInset(Theme.spaceS) : root.sz.setInset(Theme.spaceXl)
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: 100
        inputMethodHints: Qt.ImhNoPredictiveText
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(16)
        selectByMouse: true
        Material.accent: Theme.cursor
        Accessible.name: "Recherche"
        onTextEdited: root.searched(text)
        onAccepted: root.searched(text)

        background: Rectangle {
            radius: root.sz.setRadius(32)
            color: Theme.surface
        }
        FocusRing {
            cornerRadius: root.sz.setRadius(32)
            focused: input.activeFocus
        }

        Image {
            id: icon

            x: root.sz.setInset(20)
            anchors.verticalCenter: parent.verticalCenter
            width: root.sz.setHeight(22)
            height: width
            visible: root.leadingIcon || input.text === ""
            source: "qrc:/Kavro/Features/NewSession/assets/icons/search.svg"
            sourceSize.width: width
            sourceSize.height: height
        }
        Label {
            textFormat: Text.PlainText
            x: icon.x + icon.width + root.sz.setInset(Theme.spaceS)
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text === ""
            text: "Recherche"
            color: Theme.hint
            font.pixelSize: root.sz.setSp(16)
        }

        ToolButton {
            id: clearButton

            anchors.right: parent.right
            anchors.rightMargin: root.sz.setInset(Theme.spaceXs)
            anchors.verticalCenter: parent.verticalCenter
            width: root.sz.setHeight(44)
            height: width
            padding: 0
            visible: root.clearable && input.text !== ""
            display: AbstractButton.IconOnly
            icon.source: "qrc:/Kavro/Features/NewSession/assets/icons/close.svg"
            icon.width: root.sz.setHeight(20)
            icon.height: root.sz.setHeight(20)
            icon.color: Theme.hint
            text: "Effacer la recherche"
            Accessible.name: text
            focusPolicy: Qt.TabFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.cleared()

            background: IconButtonHighlight {}
            FocusRing { circle: true; gap: -4 }
            PointerCursor {}
        }
    }
}
