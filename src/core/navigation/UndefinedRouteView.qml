import QtQuick
import QtQuick.Controls

// Shown for a route name that is not in the route table.
Page {
    id: root

    property string routeName

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: "No route defined for " + root.routeName
    }
}
