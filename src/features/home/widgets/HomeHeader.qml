import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Home

// The hub's greeting with today's date, and the profile menu; it fades in after 300 ms.
RowLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property HomeViewState viewState

    spacing: sz.setWidth(Theme.spaceM)

    ColumnLayout {
        Layout.fillWidth: true
        spacing: root.sz.setHeight(2)

        Label {
            textFormat: Text.PlainText
            objectName: "greeting"
            Layout.fillWidth: true
            text: root.viewState.greeting
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(24)
            font.weight: Font.DemiBold
        }
        Label {
            textFormat: Text.PlainText
            objectName: "today"
            Layout.fillWidth: true
            text: root.viewState.todayText
            color: Theme.subtitleGrey
            font.pixelSize: root.sz.setSp(14)
        }
    }
    ProfilePopupMenu {
        size: root.sz.setHeight(40)
        myProfileAction: () => root.viewState.openFeature(HomeTargets.profile)
    }

    DelayedOpacityAnimation { delay: 300 }
}
