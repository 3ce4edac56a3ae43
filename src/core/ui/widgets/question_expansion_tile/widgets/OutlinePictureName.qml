import QtQuick

// What assistive technology calls a tool's outline picture ("Heart icon"), laid over the
// picture. While the tool shows its filled icon instead, there is no such picture to name.
Item {
    property string name
    property bool shown: true

    objectName: "outlinePicture"
    Accessible.role: Accessible.Graphic
    Accessible.name: name
    Accessible.ignored: !shown
}
