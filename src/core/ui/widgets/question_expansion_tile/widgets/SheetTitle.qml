pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The title of a question sheet.
Label {
    textFormat: Text.PlainText
    readonly property sizeContext sz: SizeConfigExtension.context
    color: Theme.backIcon
    font.pixelSize: sz.setSp(24)
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
