import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The error panel a screen shows in place of its content when loading failed.
NoGlowFlickable {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property url imagePath
    property string message
    property bool showRefreshButton: false
    property bool showResetLink: false
    // The panel can be pulled down to load again (pull-to-refresh); `pulled` then fires.
    property bool pullToRefresh: false
    // The height the picture, the message and the links take.
    readonly property real contentImplicitHeight: column.implicitHeight
    // The height of the box, from the top, in whose middle the panel's content stands: the whole
    // panel unless the screen gives it another.
    property real boxHeight: height

    signal refresh()
    signal reset()
    signal pulled()

    contentWidth: width
    contentHeight: Math.max(height, column.y + column.implicitHeight)
    boundsBehavior: pullToRefresh ? Flickable.DragOverBounds : Flickable.StopAtBounds

    PullToRefresh {
        objectName: "pullIndicator"
        parent: root
        flickable: root
        active: root.pullToRefresh
        onPulled: root.pulled()
    }

    ColumnLayout {
        id: column

        objectName: "errorColumn"
        x: root.sz.setWidth(50)
        width: root.width - 2 * root.sz.setWidth(50)
        y: Math.max(0, (root.boxHeight - implicitHeight) / 2)
        spacing: 0

        // At its natural size, or 400 high on a desktop window, its width following.
        Image {
            objectName: "errorPicture"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            // A panel in a box smaller than the window keeps room for its message.
            Layout.maximumHeight: root.boxHeight * 0.55
            Layout.maximumWidth: column.width
            fillMode: Image.PreserveAspectFit
            sourceSize: root.sz.isDesktopSize ? Qt.size(0, 400) : undefined
            source: root.imagePath
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.message
            color: Theme.mutedText
            font.pixelSize: root.sz.setSp(20)
        }
        AppButton {
            objectName: "refreshButton"
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(20)
            Layout.preferredHeight: root.sz.setHeight(48)
            visible: root.showRefreshButton
            text: "Actualiser"
            trailingIcon: "qrc:/Kavro/Core/ui/assets/icons/refresh_outlined_white.svg"
            shadowColor: Theme.primary
            onClicked: root.refresh()
        }
        Text {
            objectName: "resetLink"
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(20)
            visible: root.showResetLink && root.showRefreshButton
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            linkColor: Theme.primary
            color: Theme.mutedText
            font.pixelSize: root.sz.setSp(20)
            text: "Si l'erreur persiste réinitialiser l'application en cliquant <a href=\"reset\"><b>ici</b></a>"
            // The link itself is a stop of its own (below).
            Accessible.role: Accessible.StaticText
            Accessible.name: "Si l'erreur persiste réinitialiser l'application en cliquant ici"
            onLinkActivated: root.reset()

            HoverHandler {
                cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            LinkStops {
                onActivated: root.reset()
            }
        }
    }
}
