#include "features/my_profile/views/profile_choice_sheet.h"

#include "features/my_profile/utils/profile_rules.h"

ProfileChoiceSheet::ProfileChoiceSheet(QString title, QString emptyText, bool searchable, QObject *parent)
    : QObject(parent), m_title(std::move(title)), m_emptyText(std::move(emptyText)), m_searchable(searchable)
{
}

void ProfileChoiceSheet::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    refilter();
}

QVariantList ProfileChoiceSheet::rows() const
{
    QVariantList rows;
    rows.reserve(m_shown.size());
    for (const int index : m_shown) {
        const Entry &entry = m_entries.at(index);
        rows.append(QVariantMap{{QStringLiteral("name"), entry.name}, {QStringLiteral("flag"), entry.flag}});
    }
    return rows;
}

void ProfileChoiceSheet::setEntries(QList<Entry> entries)
{
    m_entries = std::move(entries);
    reset();
}

void ProfileChoiceSheet::reset()
{
    m_searchText.clear();
    refilter();
}

void ProfileChoiceSheet::choose(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    emit chosen(m_entries.at(m_shown.at(row)));
}

void ProfileChoiceSheet::refilter()
{
    QList<QString> names;
    names.reserve(m_entries.size());
    for (const Entry &entry : std::as_const(m_entries))
        names.append(entry.name);
    m_shown = ProfileRules::filterByName(names, m_searchText);
    emit rowsChanged();
}
