#pragma once

#include <QList>
#include <QString>

struct BankQuestion;

namespace keywordsearch {

// A text as the search compares it: case folded, accents and other combining marks removed,
// "œ" and "æ" spelt out, so that "ECG", "écg" and "Ecg" all read "ecg".
QString searchForm(const QString &text);

}  // namespace keywordsearch

// The questions the keyword search runs over, each with its text and propositions in search
// form, in the bank's order. Text pages of clinical cases are not searched (they are no
// question a card can show).
class KeywordSearchIndex
{
public:
    struct Entry
    {
        const BankQuestion *question = nullptr;
        QString searchText;  // text and propositions, in search form, separated by line breaks
    };

    explicit KeywordSearchIndex(const QList<BankQuestion> &questions);

    // The questions whose text or a proposition holds the keyword (as a user typed it).
    QList<const BankQuestion *> matching(const QString &keyword) const;

private:
    QList<Entry> m_entries;
};
