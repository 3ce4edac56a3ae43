import QtQuick
import Kavro.Core

// A text with every case-insensitive occurrence of the given words on yellow (search results).
// Colour, font and wrapping are the Text's own properties. Rich text ignores
// maximumLineCount and elide: `maxLines` cuts the text after that many lines instead.
Text {
    id: root

    property string plainText
    property list<string> highlights
    // 0: no limit.
    property int maxLines: 0

    text: TextHighlighter.richText(plainText, highlights)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    color: Theme.highlightText
    clip: maxLines > 0
    height: maxLines > 0 ? Math.min(implicitHeight, maxLines * metrics.lineSpacing) : implicitHeight
    Accessible.name: plainText

    FontMetrics {
        id: metrics
        font: root.font
    }
}
