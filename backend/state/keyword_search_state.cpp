/*
 * Makes question text searchable without regard to case or accents. searchForm decomposes the
 * text, drops combining marks, spells out two ligatures and case-folds the result. The index puts
 * each searchable question's text and propositions through it once. matching folds the keyword the
 * same way and keeps the entries that contain it.
 */
#include "backend/state/keyword_search_state.h"

#include "backend/data/question_bank.h"

namespace keywordsearch {

QString searchForm(const QString &text)
{
    // Compatibility decomposition splits an accented letter into its base letter plus a combining
    // mark, so "é" becomes "e" followed by a mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            continue;
        default:
            break;
        }
        // "œ" and "æ" do not decompose, so they are replaced by hand.
        if (c == u'œ' || c == u'Œ')
            out += QStringLiteral("oe");
        else if (c == u'æ' || c == u'Æ')
            out += QStringLiteral("ae");
        else
            out += c;
    }
    // Folding comes last, so the letters added above are folded too.
    return out.toCaseFolded();
}

}  // namespace keywordsearch

KeywordSearchIndex::KeywordSearchIndex(const QList<BankQuestion> &questions)
{
    m_entries.reserve(questions.size());
    for (const BankQuestion &question : questions) {
        if (question.isTextPage())
            continue;
        QString text = question.text;
        for (const QString &proposition : question.propositions)
            text += u'\n' + proposition;
        // The entry keeps a pointer into `questions`, so that list must outlive the index and keep
        // its elements in place.
        m_entries.append({&question, keywordsearch::searchForm(text)});
    }
}

QList<const BankQuestion *> KeywordSearchIndex::matching(const QString &keyword) const
{
    QList<const BankQuestion *> found;
    const QString wanted = keywordsearch::searchForm(keyword);
    // A keyword that is empty in search form, such as one made only of spaces-free marks, finds
    // nothing rather than every question.
    if (wanted.isEmpty())
        return found;
    for (const Entry &entry : m_entries) {
        // This is a substring test: "card" finds a question about "cardiologie".
        if (entry.searchText.contains(wanted))
            found.append(entry.question);
    }
    return found;
}
