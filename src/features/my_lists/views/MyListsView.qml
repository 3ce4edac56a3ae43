pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyLists

// The screen of the route "myLists" ("Mes listes"): the user's favourite lists, one row each
// with its count and menu, and "Nouvelle liste".
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property MyListsController controller
    readonly property alias viewState: viewState
    // The rows keep a readable, centred column on a wide window; "Nouvelle liste" stays by it.
    readonly property real readableWidth: sz.readableListWidth(width)

    background: Rectangle { color: Theme.scaffoldBackground }

    MyListsViewState {
        id: viewState
        controller: root.controller
    }

    Component.onCompleted: viewState.load()

    // The first list's row, once there are some; else "Nouvelle liste" of the empty screen.
    PageFocus.firstControl: lists.visible && lists.count > 0 ? lists : null

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CustomAppBar {
            Layout.fillWidth: true
            title: "Mes listes"
            onHomePressed: NavigationService.pop()
        }

        ContentStateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            content: viewState.content
            errorMessage: viewState.loadingErrorMessage
            onReload: viewState.load()

            ListView {
                id: lists
                objectName: "listsView"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.readableWidth
                // Rows are made only while they are shown: a load puts new lists in place of the
                // held ones while the spinner shows, and rows made for those would go at once.
                model: viewState.content === ContentState.Items ? root.controller.lists : null
                boundsBehavior: Flickable.DragOverBounds
                keyNavigationEnabled: true
                clip: true
                bottomMargin: root.sz.setHeight(90)
                ScrollBar.vertical: ScrollBar {}

                // A scope, so that the row that takes the focus becomes the list's current one and
                // the arrows hand the focus to the row's button.
                delegate: FocusScope {
                    id: row

                    required property var modelData
                    required property string displayName
                    required property int questionsCount

                    width: ListView.view ? ListView.view.width : 0
                    height: item.implicitHeight

                    MyListsItem {
                        id: item
                        width: row.width
                        focus: true
                        list: row.modelData
                        displayName: row.displayName
                        questionsCount: row.questionsCount
                        viewState: root.viewState
                    }
                }

                PullToRefresh {
                    parent: lists
                    flickable: lists
                    onPulled: viewState.load()
                }
            }
            FocusFollower {
                flickable: lists
                margin: root.sz.setHeight(Theme.spaceL)
                // Clear of "Nouvelle liste", which floats over the list's bottom.
                bottomMargin: lists.bottomMargin
            }

            // No list: the picture and text, and once a load succeeded the discovery group.
            empty: Item {
                objectName: "emptyState"
                anchors.fill: parent

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 2 * root.sz.setWidth(40)
                    spacing: root.sz.setHeight(20)
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, root.sz.setHeight(240))
                        height: width * 200 / 240
                        sourceSize.width: width
                        sourceSize.height: height
                        source: "qrc:/Kavro/Features/MyLists/assets/images/no_favorites.svg"
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "No favorites"
                    }
                    Label {
                        textFormat: Text.PlainText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Aucune liste ajoutée"
                        color: Theme.mutedText
                        font.pixelSize: root.sz.setSp(20)
                    }
                }

                Item {
                    objectName: "discoveryGroup"
                    visible: viewState.isLoaded
                    // At the bottom right of the rows' column, where "Nouvelle liste" shows.
                    x: (parent.width + root.readableWidth) / 2 - width - root.sz.setWidth(20)
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: root.sz.setWidth(20)
                    width: root.sz.setHeight(180)
                    height: root.sz.setHeight(150)

                    Label {
                        textFormat: Text.PlainText
                        x: 0
                        y: 0
                        text: "Ajouter!"
                        color: Theme.primary
                        font.pixelSize: root.sz.setSp(20)
                        font.weight: Font.DemiBold
                    }
                    Image {
                        x: root.sz.setHeight(10)
                        y: root.sz.setHeight(30)
                        width: root.sz.setHeight(100)
                        height: root.sz.setHeight(75)
                        sourceSize.width: width
                        sourceSize.height: height
                        source: "qrc:/Kavro/Features/MyLists/assets/images/fab_discovery.svg"
                    }
                    NewListButton {
                        objectName: "discoveryNewListButton"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        onClicked: viewState.openCreateSheet()
                    }
                }
            }
        }
    }

    NewListButton {
        objectName: "newListButton"
        // At the bottom right of the rows' column.
        x: (root.width + root.readableWidth) / 2 - width - root.sz.setWidth(20)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.sz.setWidth(20)
        visible: viewState.content === ContentState.Items
        onClicked: viewState.openCreateSheet()
    }
}
