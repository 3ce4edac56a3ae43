pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// Keyboard stops over the links of a rich text ("cliquez ici"): Tab reaches each link in turn,
// the focus ring surrounds it, and Enter, Return or Space emit `activated` with the link's
// address, as a click on it does. Put it inside the text item; the text itself keeps drawing.
Item {
    id: root

    // The text item whose links it serves; the parent by default.
    property Item target: parent
    // The same item, read for its text properties.
    readonly property var source: target
    // One record per link, in reading order: its address, its words and where it stands.
    property var stops: []

    signal activated(string link)

    anchors.fill: target

    // A hidden copy of the text laid out the same way, which tells where each link stands.
    TextEdit {
        id: twin

        x: root.source.leftPadding !== undefined ? root.source.leftPadding : 0
        y: root.source.topPadding !== undefined ? root.source.topPadding : 0
        width: root.width - x - (root.source.rightPadding !== undefined ? root.source.rightPadding : 0)
        text: root.source.text
        // The same reading as the text's own: markup only where the text is markup.
        textFormat: root.source.textFormat === Text.PlainText ? TextEdit.PlainText : TextEdit.RichText
        font: root.source.font
        wrapMode: root.source.wrapMode
        horizontalAlignment: root.source.horizontalAlignment
        readOnly: true
        enabled: false
        activeFocusOnPress: false
        visible: false
        onContentSizeChanged: remeasure.restart()
        onWidthChanged: remeasure.restart()
    }

    Timer {
        id: remeasure
        interval: 0
        onTriggered: root.measure()
    }

    // Groups the characters of the copy by the link under them.
    function measure() {
        const found = []
        let current = null
        for (let position = 0; position < twin.length; ++position) {
            const box = twin.positionToRectangle(position)
            const next = twin.positionToRectangle(position + 1)
            const sameLine = Math.abs(next.y - box.y) < 1
            const middle = sameLine ? (box.x + next.x) / 2 : box.x + 1
            const link = twin.linkAt(middle, box.y + box.height / 2)
            if (link === "") {
                current = null
                continue
            }
            if (current && current.link === link && current.end === position) {
                if (Math.abs(box.y - current.y) < 1)
                    current.width = (sameLine ? next.x : box.x + box.height / 2) - current.x
                current.end = position + 1
                continue
            }
            current = { link: link, start: position, end: position + 1, x: box.x, y: box.y,
                        width: (sameLine ? next.x : box.x + box.height / 2) - box.x, height: box.height }
            found.push(current)
        }
        for (const stop of found)
            stop.words = twin.getText(stop.start, stop.end)
        stops = found
    }

    Repeater {
        model: root.stops

        Item {
            id: stop

            required property var modelData

            objectName: "linkStop"
            x: twin.x + modelData.x
            y: twin.y + modelData.y
            width: modelData.width
            height: modelData.height
            activeFocusOnTab: root.target.visible && root.target.enabled
            Accessible.role: Accessible.Link
            Accessible.name: modelData.words
            Accessible.description: twin.getText(0, twin.length)
            Accessible.onPressAction: root.activated(modelData.link)
            Keys.onReturnPressed: root.activated(modelData.link)
            Keys.onEnterPressed: root.activated(modelData.link)
            Keys.onSpacePressed: root.activated(modelData.link)

            FocusRing {
                gap: 3
                cornerRadius: 2
                focused: stop.activeFocus
            }
        }
    }
}
