import QtQuick
import QtQuick.Controls
import Kavro.Core

// A run of red text holding "ici" links: `parts` alternates plain texts and link names,
// [text, link, text, ...]; a tap on a link, or Enter or Space on it, emits its name.
Label {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property var parts: []

    signal linkTapped(string link)

    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    textFormat: Text.RichText
    wrapMode: Text.Wrap
    verticalAlignment: Text.AlignVCenter
    text: {
        let html = ""
        for (let i = 0; i < parts.length; ++i) {
            if (i % 2 === 0) {
                html += `<span style="color:${Theme.error}; font-size:${sz.setSp(12)}px;">${escaped(parts[i])}</span>`
            } else {
                html += `<a href="${parts[i]}" style="color:${Theme.primary}; font-size:${sz.setSp(15)}px;`
                        + ` font-weight:700; text-decoration:underline;">ici</a>`
            }
        }
        return html
    }
    onLinkActivated: (link) => root.linkTapped(link)

    HoverHandler {
        cursorShape: root.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    // Tab reaches each "ici"; Enter and Space follow it.
    LinkStops {
        onActivated: (link) => root.linkTapped(link)
    }
}
