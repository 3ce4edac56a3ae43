import QtQuick
import QtQuick.Controls

// Shown for a route name that is not in the route table.
Page {
    property string routeName

    Label {
        anchors.centerIn: parent
        text: "No route defined for " + routeName
    }
}
