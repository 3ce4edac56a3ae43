pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The question's images as a strip of thumbnails; a tap opens them full screen. The strip comes
// back where it was scrolled, which the card keeps in its record.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property QuestionCardState card
    // Whether the thumbnails are stops of the Tab chain.
    property bool takesFocus: true

    objectName: "questionImages"
    implicitHeight: sz.setHeight(80) + sz.setHeight(22)

    ListView {
        id: strip
        x: root.sz.isDesktopSize ? 6 : root.sz.setWidth(8)
        width: parent.width - 2 * x
        height: root.sz.setHeight(80)
        orientation: ListView.Horizontal
        spacing: root.sz.isDesktopSize ? 16 : root.sz.setWidth(8)
        clip: true
        model: root.card ? root.card.questionImages : []
        ScrollBar.horizontal: ScrollBar {}
        // Back where it was, once its thumbnails are laid out.
        property bool restored: false
        onCountChanged: if (!restored && count > 0) { restored = true; contentX = originX + root.card.imageStripOffset }
        onContentXChanged: if (restored) root.card.imageStripOffset = contentX - originX
        delegate: NetworkImageView {
            required property int index
            required property string modelData
            objectName: "questionThumbnail" + index
            width: root.sz.setHeight(80)
            height: width
            radius: root.sz.setRadius(8)
            address: root.card.imageAddress(modelData, true)
            activeFocusOnTab: root.takesFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Image " + (index + 1)
            onTapped: root.card.openImages(index)
        }
    }
}
