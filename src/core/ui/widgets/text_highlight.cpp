#include "core/ui/widgets/text_highlight.h"

#include <algorithm>

namespace {

// A text in lower case without its accents, one unit per base character, each unit knowing
// where it stands in the text, so that a match found here cuts the text itself.
struct FoldedText
{
    QString text;
    QList<qsizetype> origin;
};

FoldedText fold(const QString &text)
{
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.origin.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        // A separate accent (decomposed text) goes with the letter before it.
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        while (c.decompositionTag() == QChar::Canonical)
            c = c.decomposition().at(0);
        folded.text.append(c.toLower());
        folded.origin.append(i);
    }
    return folded;
}

}  // namespace

std::vector<TextHighlightPiece> textHighlightPieces(const QString &text, const QStringList &highlights)
{
    QStringList words;
    for (const QString &highlight : highlights)
        words.append(fold(highlight).text);
    const bool anyEmpty = std::any_of(words.begin(), words.end(), [](const QString &word) { return word.isEmpty(); });
    if (text.isEmpty() || words.isEmpty() || anyEmpty)
        return {{text, false}};

    // Matched without regard to case or accents, as the search itself is.
    const FoldedText folded = fold(text);
    const auto textAt = [&](qsizetype foldedIndex) {
        return foldedIndex < folded.origin.size() ? folded.origin.at(foldedIndex) : text.size();
    };
    std::vector<TextHighlightPiece> pieces;
    qsizetype foldedPosition = 0;
    qsizetype position = 0;
    for (;;) {
        qsizetype matchAt = -1;
        qsizetype matchLength = 0;
        for (const QString &word : words) {
            const qsizetype at = folded.text.indexOf(word, foldedPosition);
            if (at >= 0 && (matchAt < 0 || at < matchAt)) {
                matchAt = at;
                matchLength = word.size();
            }
        }
        if (matchAt < 0)
            break;
        const qsizetype start = textAt(matchAt);
        const qsizetype end = textAt(matchAt + matchLength);
        if (start > position)
            pieces.push_back({text.mid(position, start - position), false});
        pieces.push_back({text.mid(start, end - start), true});
        position = end;
        foldedPosition = matchAt + matchLength;
    }
    pieces.push_back({text.mid(position), false});
    return pieces;
}

QString TextHighlighter::richText(const QString &text, const QStringList &highlights) const
{
    QString html;
    for (const TextHighlightPiece &piece : textHighlightPieces(text, highlights)) {
        const QString escaped = piece.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        html += piece.highlighted ? QStringLiteral("<span style=\"background-color:#ffeb3b\">%1</span>").arg(escaped)
                                  : escaped;
    }
    return html;
}
