#include "core/ui/widgets/text_highlight.h"

#include <algorithm>

std::vector<TextHighlightPiece> textHighlightPieces(const QString &text,
                                                    const QStringList &highlights)
{
    const bool anyEmpty = std::any_of(highlights.begin(), highlights.end(),
                                      [](const QString &word) { return word.isEmpty(); });
    if (text.isEmpty() || highlights.isEmpty() || anyEmpty)
        return {{text, false}};

    std::vector<TextHighlightPiece> pieces;
    qsizetype position = 0;
    for (;;) {
        qsizetype matchAt = -1;
        qsizetype matchLength = 0;
        for (const QString &word : highlights) {
            const qsizetype at = text.indexOf(word, position, Qt::CaseInsensitive);
            if (at >= 0 && (matchAt < 0 || at < matchAt)) {
                matchAt = at;
                matchLength = word.size();
            }
        }
        if (matchAt < 0)
            break;
        if (matchAt > position)
            pieces.push_back({text.mid(position, matchAt - position), false});
        // Cut within the text even if case folding changed a length.
        const qsizetype end = std::min(matchAt + matchLength, text.size());
        pieces.push_back({text.mid(matchAt, end - matchAt), true});
        position = end;
    }
    pieces.push_back({text.mid(position), false});
    return pieces;
}

QString TextHighlighter::richText(const QString &text, const QStringList &highlights) const
{
    QString html;
    for (const TextHighlightPiece &piece : textHighlightPieces(text, highlights)) {
        const QString escaped = piece.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        html += piece.highlighted
                    ? QStringLiteral("<span style=\"background-color:#ffeb3b\">%1</span>").arg(escaped)
                    : escaped;
    }
    return html;
}
