pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession

// The session player (route "newSessionStarted"): the header with the exit icon, the module
// and the clock; "Page n/N" with the type badge; one session card a page with the questions
// tab; the bottom bar; the questions drawer. NewSessionStartedViewState holds every rule.
Page {
    id: root

    property var routeArguments: ({})
    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property alias viewState: viewState
    readonly property alias pages: pages
    readonly property alias drawer: drawer
    readonly property color orange: Theme.accent
    readonly property color green: Theme.success
    // The size of the drawer's rows, on which bringing the current row to the top relies.
    readonly property real drawerRowHeight: sz.isDesktopSize ? 50 : sz.setHeight(50)
    // The card of the page shown (each card says so as its page becomes the current one).
    property NewSessionStartedCardQuestion shownCard: null
    // The control that takes the keys when the keyboard brings the page shown, once its card
    // stands and the drawer is gone: its first proposition, or the main button on a page
    // without one that takes the keys.
    PageFocus.firstControl: {
        if (drawer.visible || !pages.placed || !shownCard || shownCard.pageIndex !== pages.currentIndex)
            return null
        const first = shownCard.firstControl
        return first && first.visible && first.enabled ? first : main
    }

    // The navigator's back road (the phones' back button): the quit sheet; the player stays.
    function handleBack(): bool {
        viewState.quitSession()
        return true
    }

    // Brings the page view to a page, animated (400 ms) or at once. The view reports the
    // page it settles on only once it was first placed on the player's page, and the end of an
    // animated change once the page stands in place. The page takes the keys itself; brought by
    // the keyboard, it gives them with their ring to its first control (FocusOwner).
    function showPage(page: int, animated: bool) {
        if (page < 0 || page >= pages.count) {
            if (animated)
                viewState.pageSettled()
            return
        }
        if (animated)
            FocusOwner.give(bottomBarFocusNode)
        pages.highlightMoveDuration = animated ? 400 : 0
        pages.moveInFlight = animated
        pages.currentIndex = page
        if (!animated)
            pages.positionViewAtIndex(page, ListView.Beginning)
        pages.placed = true
        FocusOwner.contentChanged(root)
        if (animated)
            pages.reportSettled()
    }

    function openDrawer() {
        drawer.open()
    }

    focus: true
    background: Rectangle { color: Theme.scaffoldBackground }
    Accessible.name: "Session"

    NewSessionStartedViewState {
        id: viewState
        arguments: root.routeArguments
        onPageRequested: (page, animated) => root.showPage(page, animated)
    }

    Component.onCompleted: {
        FocusOwner.give(root)
        viewState.initState()
    }
    Component.onDestruction: viewState.dispose()
    // Back on top (a viewer left): the page takes the keys again, unless a sheet or dialog
    // opened meanwhile holds them.
    StackView.onActivated: FocusOwner.give(root)

    // Escape, the arrows and Enter act on the player whatever control of the page holds the
    // focus, while the page is the one shown.
    PlayerKeys {
        id: playerKeys
        page: root
        player: viewState
        active: root.StackView.status === StackView.Active
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: exit icon, module, clock.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: root.sz.setHeight(56)
            Layout.leftMargin: root.sz.setWidth(Theme.spaceS)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            spacing: root.sz.setWidth(Theme.spaceS)

            ToolButton {
                id: exitButton
                objectName: "exitButton"
                implicitWidth: 44
                implicitHeight: 44
                Accessible.name: "Écran d'accueil"
                ToolTip.visible: exitTip.shown
                ToolTip.text: "Écran d'accueil"
                ToolTip.delay: 500
                ToolTipRule { id: exitTip; showsOnFocus: true }
                contentItem: SessionIcon { name: "exit"; mirrored: true; color: Theme.backIcon }
                background: Rectangle {
                    radius: width / 2
                    color: exitButton.hovered ? Theme.playerHoverFill : "transparent"
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: viewState.quitSession()
                FocusRing { circle: true; gap: 0 }
                PointerCursor {}
            }
            Label {
                textFormat: Text.PlainText
                objectName: "moduleName"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: viewState.module
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(17)
                font.weight: Font.DemiBold
            }
            // The minutes and the colon at 20, the seconds at 16 on the same baseline, then the
            // timer icon.
            Row {
                id: clock

                objectName: "clock"
                spacing: 4
                readonly property color tint: viewState.clock.isClockWarning ? Theme.error : Theme.textDark
                Accessible.role: Accessible.StaticText
                Accessible.name: viewState.clock.clockMinutes + ":" + viewState.clock.clockSeconds

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    Label {
                        id: clockMinutes

                        objectName: "clockMinutes"
                        textFormat: Text.PlainText
                        text: viewState.clock.clockMinutes + ":"
                        color: clock.tint
                        font.pixelSize: root.sz.setSp(20)
                        font.weight: Font.DemiBold
                    }
                    Label {
                        objectName: "clockSeconds"
                        anchors.baseline: clockMinutes.baseline
                        textFormat: Text.PlainText
                        text: viewState.clock.clockSeconds
                        color: clock.tint
                        font.pixelSize: root.sz.setSp(16)
                        font.weight: Font.DemiBold
                    }
                }
                SessionIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.sz.setHeight(22)
                    height: width
                    name: "timer"
                    color: parent.tint
                }
            }
        }

        // "Page n/N" and the type badge.
        RowLayout {
            objectName: "pageCounter"
            visible: viewState.showPages
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.leftMargin: root.sz.setWidth(20)
            Layout.rightMargin: root.sz.setWidth(20)
            Layout.bottomMargin: root.sz.setHeight(6)

            // "Page ", the page's number in large type, then "/" and the count in small type,
            // on one baseline.
            Row {
                objectName: "pageNumber"
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: "Page " + (viewState.currentPage + 1) + "/" + viewState.questionCount

                Label {
                    objectName: "pageWord"
                    anchors.baseline: pageIndex.baseline
                    textFormat: Text.PlainText
                    text: "Page "
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(14)
                }
                Label {
                    id: pageIndex

                    objectName: "pageIndex"
                    textFormat: Text.PlainText
                    text: viewState.currentPage + 1
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(20)
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "pageCount"
                    anchors.baseline: pageIndex.baseline
                    textFormat: Text.PlainText
                    text: "/" + viewState.questionCount
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(14)
                }
            }
            Rectangle {
                objectName: "typeBadge"
                visible: viewState.showTypeBadge
                implicitWidth: badgeText.implicitWidth + root.sz.setWidth(Theme.spaceL)
                implicitHeight: badgeText.implicitHeight + root.sz.setHeight(6)
                radius: root.sz.setRadius(6)
                color: root.orange

                Label {
                    textFormat: Text.PlainText
                    id: badgeText
                    anchors.centerIn: parent
                    text: viewState.typeBadge
                    color: Theme.onPrimary
                    font.pixelSize: root.sz.setSp(13)
                    font.weight: Font.DemiBold
                }
            }
        }

        // Body: spinner, error panel, pages or the empty message.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageSpinner {
                objectName: "loadingSpinner"
                anchors.centerIn: parent
                visible: viewState.isLoading
            }

            LoadingError {
                objectName: "errorPanel"
                anchors.fill: parent
                visible: viewState.hasError && !viewState.isLoading
                imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
                message: viewState.errorMessage
                // In the middle of a box of 80 % of the window's height.
                boxHeight: root.sz.setHeightFraction(0.8)
                pullToRefresh: true
                onPulled: viewState.getSessionQuestions()
            }

            Column {
                objectName: "emptyPanel"
                anchors.centerIn: parent
                visible: viewState.showEmpty
                spacing: 12
                SessionIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 64; name: "error"; color: Theme.mutedText }
                Label { text: "Aucune question à afficher"; color: Theme.backIcon; font.pixelSize: root.sz.setSp(16) }
            }

            ListView {
                id: pages

                objectName: "pages"
                anchors.fill: parent
                visible: viewState.showPages
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                preferredHighlightBegin: 0
                preferredHighlightEnd: width
                highlightMoveDuration: 0
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                // The pages on both sides are built ahead (in the background), so that a
                // change moves at once; a page that left the screen starts again from its
                // beginning when it comes back (its delegate's `onScreen`).
                cacheBuffer: width
                // A page that leaves the buffer hands its card to the page that enters it,
                // instead of destroying one card and building another during the move.
                reuseItems: true
                model: viewState.showPages ? viewState.questionCount : 0
                // Set once the view shows the player's page: until then the view's own first
                // index is no page change.
                property bool placed: false
                // An animated change runs until its page stands in place.
                property bool moveInFlight: false

                function reportSettled() {
                    if (moveInFlight && currentItem && Math.abs(contentX - currentItem.x) < 0.5) {
                        moveInFlight = false
                        viewState.pageSettled()
                    }
                }

                currentIndex: -1
                onCurrentIndexChanged: if (placed && currentIndex >= 0) viewState.onPageChanged(currentIndex)
                onContentXChanged: reportSettled()
                // A new load places the view again (the player asks for its page once loaded).
                onCountChanged: placed = false

                delegate: Item {
                    id: page

                    required property int index

                    width: pages.width
                    height: pages.height

                    // Set while the page waits in the view's pool: its card names no page.
                    property bool pooled: false

                    // The page shows in the view, at least in part; the current page always
                    // counts as shown (a resize moves the pages before the view follows).
                    readonly property bool onScreen: index === pages.currentIndex
                                                     || (x < pages.contentX + pages.width && x + width > pages.contentX)
                    // A page built ahead keeps what it is made with; a page that was shown and
                    // left the screen comes back from its beginning, as a page made again.
                    onOnScreenChanged: if (!onScreen && !pooled) card.leftScreen()

                    ListView.onPooled: pooled = true
                    ListView.onReused: {
                        pooled = false
                        card.rewind()
                    }

                    // A readable width on wide windows, centred.
                    Rectangle {
                        objectName: "pagePanel"
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: root.sz.setHeight(10)
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.horizontalCenterOffset: -root.sz.setWidth(5)
                        width: Math.min(parent.width - root.sz.setWidth(34), 960)
                        radius: root.sz.setRadius(16)
                        color: Theme.surface

                        BoxShadow {
                            objectName: "pagePanelShadow"
                            z: -1
                            anchors.fill: parent
                            radius: parent.radius
                            color: Theme.cardStack
                            offsetY: 3
                            blur: 9
                        }

                        NewSessionStartedCardQuestion {
                            id: card
                            objectName: page.pooled ? "" : "card" + page.index
                            anchors.fill: parent
                            anchors.topMargin: root.sz.setHeight(Theme.spaceXs)
                            anchors.bottomMargin: root.sz.setHeight(Theme.spaceXs)
                            player: viewState
                            pageIndex: page.index
                            // Only the page shown takes the focus: Tab never reaches a page
                            // beside it.
                            isCurrentPage: page.index === pages.currentIndex
                            onIsCurrentPageChanged: if (isCurrentPage) root.shownCard = card
                            Component.onCompleted: if (isCurrentPage) root.shownCard = card
                        }
                    }
                }
            }

            QuestionsButton {
                objectName: "questionsButton"
                visible: viewState.showPages
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.openDrawer()
            }
        }

        // Bottom bar.
        FocusScope {
            id: bottomBarFocusNode

            objectName: "bottomBarFocusNode"
            visible: viewState.showPages
            Layout.fillWidth: true
            Layout.preferredHeight: root.sz.setHeight(68)

            Rectangle {
                anchors.fill: parent
                color: Theme.surface

                BoxShadow {
                    objectName: "bottomBarShadow"
                    z: -1
                    anchors.fill: parent
                    color: Theme.cardStack
                    offsetY: -2
                    blur: 9
                }
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: root.sz.setWidth(Theme.spaceM)
                anchors.rightMargin: root.sz.setWidth(Theme.spaceM)

                ArrowButton {
                    objectName: "previousArrow"
                    text: "Précédent"
                    iconName: "chevronLeft"
                    enabled: viewState.canGoPrevious
                    onClicked: viewState.previous()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Button {
                        id: main

                        objectName: "mainButton"
                        visible: viewState.mainAction !== ""
                        text: viewState.mainAction
                        Accessible.name: text
                        implicitHeight: root.sz.setHeight(44)
                        implicitWidth: Math.max(root.sz.setWidth(140), implicitContentWidth + 48)
                        enabled: viewState.mainActionEnabled
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: viewState.runMainAction()

                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: main.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: main.enabled ? Theme.onPrimary : Theme.mutedText
                            font.pixelSize: root.sz.setSp(16)
                            font.weight: Font.DemiBold

                            // A small white ring at the right of the text.
                            SmallSpinner {
                                objectName: "terminateSpinner"
                                x: (parent.width + parent.contentWidth) / 2 + 6
                                anchors.verticalCenter: parent.verticalCenter
                                visible: viewState.isTerminating && main.text === "Terminer"
                                running: visible
                                width: root.sz.setHeight(18)
                                height: width
                                strokeWidth: root.sz.setHeight(2)
                                color: Theme.onPrimary
                            }
                        }
                        background: Rectangle {
                            radius: root.sz.setRadius(24)
                            color: main.enabled ? root.green : Theme.track
                        }
                        FocusRing { cornerRadius: root.sz.setRadius(24) }
                        PointerCursor {}
                        anchors.centerIn: viewState.isClassic ? parent : undefined
                        anchors.right: viewState.isClassic ? undefined : parent.right
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                ArrowButton {
                    objectName: "nextArrow"
                    visible: viewState.isClassic
                    text: "Suivant"
                    iconName: "chevronRight"
                    enabled: viewState.canGoNext
                    onClicked: viewState.next()
                }
            }
        }
    }

    Drawer {
        id: drawer

        objectName: "questionsDrawer"
        edge: Qt.RightEdge
        interactive: false
        focus: true
        width: root.sz.isDesktopSize ? root.width / 2 : root.width * 0.73
        height: root.height
        padding: 0

        background: Rectangle {
            color: Theme.surface
            radius: 16
            Rectangle { anchors.right: parent.right; width: parent.radius; height: parent.height; color: parent.color }
        }

        // Closed, it leaves the keys to what Qt gives them back to: the control that opened it,
        // unless the page chosen in it has taken them (FocusOwner.contentChanged).
        onOpened: {
            itemScrollController.positionViewAtIndex(viewState.currentPage, ListView.Beginning)
            itemScrollController.currentIndex = viewState.currentPage
            FocusOwner.give(itemScrollController)
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 8
                SessionIcon { width: 24; height: 24; name: "bolt"; color: root.orange }
                Label { text: "Questions"; color: Theme.textDark; font.pixelSize: 20; font.weight: Font.DemiBold }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.mutedText }

            ListView {
                id: itemScrollController

                objectName: "itemScrollController"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                // Rows are built only while the drawer is shown.
                model: drawer.visible ? viewState.drawerRows : null
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                Accessible.name: "Questions"
                Keys.onEscapePressed: drawer.close()
                // The keys move the current row as in any list, and the list follows them to
                // show it whole; nothing else moves the list (a row's change, the pointer).
                Keys.onPressed: event => {
                    const rowsPerPage = Math.floor(height / root.drawerRowHeight)
                    const target = ListKeys.target(event.key, event.modifiers, currentIndex, count, rowsPerPage)
                    if (target < 0)
                        return
                    currentIndex = target
                    positionViewAtIndex(target, ListView.Contain)
                    event.accepted = true
                }
                highlightFollowsCurrentItem: false
                ScrollBar.vertical: ScrollBar {}

                // The list takes the keys; one ring, over its current row, marks it (a ring in
                // every row would be built with each row the drawer shows).
                FocusRing {
                    parent: itemScrollController.currentItem
                    gap: -2
                    focused: parent !== null && itemScrollController.activeFocus
                }

                delegate: ItemDelegate {
                    id: row

                    required property int index
                    required property int number
                    required property string questionText
                    required property bool isCurrent
                    required property bool isAnswered
                    readonly property color tint: isCurrent ? root.orange : isAnswered ? Theme.answeredRow : Theme.backIcon

                    width: ListView.view.width
                    height: root.drawerRowHeight
                    padding: 0
                    Accessible.name: number + " " + questionText
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    // The drawer closes, then the page changes at once; the keyboard's choice gives
                    // the keys to the page's first control once the drawer is gone.
                    onClicked: {
                        drawer.close()
                        viewState.jumpToPage(index)
                    }

                    background: Rectangle {
                        color: row.hovered ? Theme.playerRowHoverFill : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        Label {
                            textFormat: Text.PlainText
                            Layout.preferredWidth: 52
                            horizontalAlignment: Text.AlignHCenter
                            text: row.number
                            color: row.tint
                            font.pixelSize: row.isCurrent ? root.sz.setSp(22) : root.sz.setSp(16)
                            font.weight: row.isCurrent || row.isAnswered ? Font.DemiBold : Font.Normal
                        }
                        Rectangle { Layout.preferredWidth: 3; Layout.fillHeight: true; Layout.margins: 8; color: row.isCurrent ? root.orange : "transparent" }
                        Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; Layout.topMargin: 8; Layout.bottomMargin: 8; color: Theme.drawerDivider }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            Layout.rightMargin: 12
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: row.questionText
                            color: row.tint
                            font.pixelSize: root.sz.setSp(15)
                            font.weight: row.isCurrent || row.isAnswered ? Font.DemiBold : Font.Normal
                        }
                    }
                }
            }
        }
    }

    component ArrowButton: ToolButton {
        id: arrow

        property string iconName
        readonly property sizeContext sz: SizeConfigExtension.context

        implicitWidth: 48
        implicitHeight: 48
        Accessible.name: text
        ToolTip.visible: arrowTip.shown
        ToolTip.text: text
        ToolTip.delay: 500
        ToolTipRule { id: arrowTip; showsOnFocus: true }
        display: AbstractButton.IconOnly
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: SessionIcon {
            name: arrow.iconName
            color: Theme.primary
            opacity: arrow.enabled ? 1 : 0.3
        }
        background: Rectangle {
            radius: width / 2
            color: arrow.hovered && arrow.enabled ? Theme.playerHoverFill : "transparent"
        }
        FocusRing { circle: true; gap: 0 }
        PointerCursor {}
    }
}
