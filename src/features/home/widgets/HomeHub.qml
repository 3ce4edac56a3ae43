import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Home

// The hub: the reduced-access banner, the greeting with the profile menu, and the feature
// tiles in the layout of the window's size class.
NoGlowFlickable {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property real sideMargin: sz.setWidth(sz.isTabletSize ? 12 : 16)
    property HomeViewState viewState
    // The first natural control of the hub, once its layout stands.
    readonly property Item firstControl: tiles.item ? (tiles.item as HomeLayout).firstControl : null

    objectName: "hub"
    contentWidth: width
    contentHeight: column.implicitHeight + sz.setHeight(Theme.spaceL)

    ColumnLayout {
        id: column

        width: root.width
        spacing: 0
        visible: root.viewState !== null

        HomeBanner {
            viewState: root.viewState
            Layout.fillWidth: true
        }
        Item {
            Layout.preferredHeight: root.sz.setHeight(root.viewState && root.viewState.controller && root.viewState.controller.isBannerShown ? 8 : 24)
            Behavior on Layout.preferredHeight {
                NumberAnimation { duration: 300 }
            }
        }
        HomeHeader {
            viewState: root.viewState
            Layout.fillWidth: true
            Layout.leftMargin: root.sideMargin
            Layout.rightMargin: root.sideMargin
        }
        Item {
            Layout.preferredHeight: root.sz.setHeight(Theme.spaceXl)
        }
        // A layout is built afresh, with its entrance, only when the window crosses into
        // another size class; rebuilds keep the one on screen.
        Loader {
            id: tiles

            objectName: "hubLayout"
            Layout.fillWidth: true
            Layout.leftMargin: root.sideMargin
            Layout.rightMargin: root.sideMargin
            sourceComponent: {
                switch (root.sz.formFactor) {
                case DeviceFormFactor.Desktop:
                    return desktopLayout
                case DeviceFormFactor.Tablet:
                    return tabletLayout
                default:
                    return mobileLayout
                }
            }
        }
        Binding {
            target: tiles.item
            property: "viewState"
            value: root.viewState
            when: tiles.status === Loader.Ready
        }
    }

    Component {
        id: desktopLayout
        HomeViewDesktop {}
    }
    Component {
        id: tabletLayout
        HomeViewTablet {}
    }
    Component {
        id: mobileLayout
        HomeViewMobile {}
    }
}
