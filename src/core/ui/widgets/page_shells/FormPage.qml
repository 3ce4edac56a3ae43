import QtQuick
import QtQuick.Layouts
import Kavro.Core

// A form screen: the `heading` parts across the page (a back button, a picture), then the form,
// which keeps the readable width, centred, on wide windows. While `blocked` (a request runs)
// the form takes no pointer input; the heading stays usable.
ScrollPage {
    id: root

    default property alias form: formColumn.data
    property alias heading: headingColumn.data
    property real formTopMargin: 0
    property bool blocked: false

    readableOnWideWindows: false

    content: [
        ColumnLayout {
            id: headingColumn

            Layout.fillWidth: true
            // Spans the page even when none of its parts fills the width.
            Layout.maximumWidth: Infinity
            spacing: 0
        },
        Item {
            id: formArea

            Layout.fillWidth: true
            Layout.fillHeight: root.fillsHeight
            Layout.topMargin: root.formTopMargin
            implicitHeight: formColumn.implicitHeight

            ColumnLayout {
                id: formColumn

                objectName: "form"
                width: root.sz.readableWidth(formArea.width)
                x: (formArea.width - width) / 2
                height: root.fillsHeight ? formArea.height : implicitHeight
                spacing: 0
            }

            MouseArea {
                anchors.fill: parent
                enabled: root.blocked
                hoverEnabled: root.blocked
                acceptedButtons: Qt.AllButtons
                preventStealing: true
                onWheel: (wheel) => wheel.accepted = false
            }
        }
    ]
}
