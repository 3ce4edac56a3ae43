pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The red line under a sheet's field: the required-field rule or the server's message.
Label {
    textFormat: Text.PlainText
    readonly property sizeContext sz: SizeConfigExtension.context
    property bool shown: false

    objectName: "errorLine"
    visible: shown
    color: Theme.error
    font.pixelSize: sz.setSp(10)
    wrapMode: Text.Wrap
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
}
