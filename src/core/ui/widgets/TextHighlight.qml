import QtQuick
import Kavro.Core

// A text with every case-insensitive occurrence of the given words on yellow (search results).
// Colour, font, wrapping, elision and maximumLineCount are the Text's own properties.
Text {
    id: root

    property string plainText
    property list<string> highlights

    text: TextHighlighter.richText(plainText, highlights)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    color: "black"
    Accessible.name: plainText
}
