pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A text collapsed to `maxLines` lines. When it needs more, the collapsed form ends, on its last
// line, with the delimiter "... " and the link "Afficher plus"; the expanded form shows the
// whole text followed by " " and the link "Afficher moins". Each link flips `collapsed` and
// tells it (`toggled`); Enter and Space do the same while the text has the keyboard focus.
Item {
    id: root

    // The whole text, plain.
    property string text
    property int maxLines: 13
    property bool collapsed: true
    property color color: Theme.textDark
    property color linkColor: Theme.primary
    property font font
    readonly property bool hasLink: fullMeasure.truncated
    readonly property string linkText: collapsed ? "Afficher plus" : "Afficher moins"
    // How much of the text the collapsed form keeps before its delimiter.
    property int keptLength: text.length

    signal toggled(bool collapsed)

    function toggle() {
        collapsed = !collapsed
        toggled(collapsed)
    }

    function trimmedEnd(plain) {
        return plain.replace(/\s+$/, "")
    }
    function escaped(plain) {
        return plain.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>")
    }
    function withLink(shown, delimiter, link) {
        return escaped(shown) + escaped(delimiter) + "<a href=\"toggle\">" + link + "</a>"
    }
    // The longest start of the text that, with "... Afficher plus", fits in the lines allowed.
    function cut() {
        if (!hasLink) {
            keptLength = text.length
            return
        }
        let fits = 0
        let tooLong = text.length
        while (tooLong - fits > 1) {
            const middle = Math.floor((fits + tooLong) / 2)
            cutMeasure.text = withLink(trimmedEnd(text.slice(0, middle)), "... ", "Afficher plus")
            if (cutMeasure.truncated)
                tooLong = middle
            else
                fits = middle
        }
        keptLength = fits
    }

    implicitHeight: shown.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    onTextChanged: relayout.restart()
    onWidthChanged: relayout.restart()
    onFontChanged: relayout.restart()
    onHasLinkChanged: relayout.restart()
    Component.onCompleted: cut()

    // One cut for all the changes of a moment.
    Timer {
        id: relayout
        interval: 0
        onTriggered: root.cut()
    }

    // Measures, never shown: the whole text within the lines allowed, and a collapsed form.
    Text {
        id: fullMeasure
        visible: false
        width: root.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        maximumLineCount: root.maxLines
        font: root.font
        text: root.text
    }
    Text {
        id: cutMeasure
        visible: false
        width: root.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        maximumLineCount: root.maxLines
        font: root.font
    }

    Label {
        id: shown
        objectName: "expandableTextShown"
        width: root.width
        wrapMode: Text.Wrap
        textFormat: root.hasLink ? Text.StyledText : Text.PlainText
        color: root.color
        linkColor: root.linkColor
        font: root.font
        text: !root.hasLink ? root.text
              : root.collapsed ? root.withLink(root.trimmedEnd(root.text.slice(0, root.keptLength)), "... ", root.linkText)
              : root.withLink(root.text, " ", root.linkText)
        Accessible.ignored: true
        onLinkActivated: root.toggle()
        HoverHandler {
            enabled: root.hasLink
            cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    // The keyboard's way to the link: over the text, in the Tab chain only while there is one.
    Item {
        id: linkKey
        objectName: "expandLink"
        anchors.fill: parent
        visible: root.hasLink
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: root.linkText
        Keys.onReturnPressed: root.toggle()
        Keys.onEnterPressed: root.toggle()
        Keys.onSpacePressed: root.toggle()
        FocusRing { cornerRadius: 4 }
    }
}
