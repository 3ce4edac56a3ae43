import QtQuick

// One tagged item in the air, moving from the place of the item that leaves to the place of
// the item that comes: the tag's shuttle when there is one, else a picture of the first item
// turning into a picture of the second. Both items are hidden while it flies.
Item {
    id: root

    required property Item source
    required property Item target
    required property Item sourcePage
    required property Item targetPage
    required property int duration
    required property Component shuttle

    property real progress
    // False once landed: both items show again.
    property bool inAir: true
    // Where each item rests on its page, in the overlay's coordinates.
    readonly property rect from: restingRect(source, sourcePage)
    property rect to: restingRect(target, targetPage)

    objectName: "heroFlight"
    x: from.x + (to.x - from.x) * progress
    y: from.y + (to.y - from.y) * progress
    width: from.width + (to.width - from.width) * progress
    height: from.height + (to.height - from.height) * progress
    visible: inAir

    function land() {
        if (!inAir)
            return
        inAir = false
        destroy()
    }

    function restingRect(item: Item, page: Item): rect {
        return item && page ? item.mapToItem(page, 0, 0, item.width, item.height) : Qt.rect(0, 0, 0, 0)
    }

    // The page that comes may lay itself out after the flight starts: follow it.
    onProgressChanged: to = restingRect(target, targetPage)

    // The pictures also keep both items hidden while a shuttle flies.
    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: root.inAir ? root.source : null
        hideSource: true
        // Each picture is fully drawn for half of the way, so that the proxy stays opaque.
        opacity: root.shuttle ? 0 : Math.min(1, 2 * (1 - root.progress))
    }

    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: root.inAir ? root.target : null
        hideSource: true
        opacity: root.shuttle ? 0 : Math.min(1, 2 * root.progress)
    }

    Component.onCompleted: {
        if (shuttle) {
            shuttle.createObject(root, {
                hero: target,
                width: Qt.binding(() => root.width),
                height: Qt.binding(() => root.height)
            })
        }
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: root.duration
        // The standard decelerating curve of Material motion.
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
        onFinished: root.land()
    }
}
