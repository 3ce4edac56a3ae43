import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The header row of the feature screens: the way home, the screen's title and the profile menu.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string title

    signal homePressed()

    implicitWidth: parent ? parent.width : sz.setWidth(375)
    implicitHeight: sz.setHeight(15.5) + sz.setHeight(56) + sz.setHeight(4.1)

    RowLayout {
        y: root.sz.setHeight(15.5)
        width: root.width
        height: root.sz.setHeight(56)
        spacing: 0

        ToolButton {
            objectName: "homeButton"
            Layout.leftMargin: root.sz.setWidth(Theme.spaceXs)
            Layout.preferredWidth: root.sz.setHeight(56)
            Layout.preferredHeight: root.sz.setHeight(56)
            padding: 0
            display: AbstractButton.IconOnly
            icon.source: "qrc:/Kavro/Core/ui/assets/icons/home.svg"
            icon.width: root.sz.setHeight(30)
            icon.height: root.sz.setHeight(30)
            icon.color: Theme.primary
            text: "Écran d'accueil"
            Accessible.name: text
            ToolTip.visible: homeTip.shown
            ToolTip.text: text
            ToolTipRule { id: homeTip }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.homePressed()

            background: IconButtonHighlight {}
            FocusRing { circle: true; gap: -4 }
            PointerCursor {}
        }
        Label {
            textFormat: Text.PlainText
            objectName: "appBarTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.title
            color: Theme.primary
            font.pixelSize: root.sz.setSp(24)
            font.weight: Font.DemiBold
        }
        ProfilePopupMenu {
            Layout.rightMargin: root.sz.setWidth(Theme.spaceM)
            size: root.sz.setHeight(30)
        }
    }
}
