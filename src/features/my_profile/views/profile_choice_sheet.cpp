/*
 * Keeps a choice sheet's full entry list and its filtered view. Each change of entries, search
 * text or opened value ends in refilter, which gets matching indexes from ProfileRules, copies
 * those entries into the rows model and emits rowsChanged.
 */
#include "features/my_profile/views/profile_choice_sheet.h"

#include "core/models/record_list_model.h"
#include "features/my_profile/utils/profile_rules.h"

ProfileChoiceSheet::ProfileChoiceSheet(QString title, QString emptyText, bool searchable, QObject *parent)
    : QObject(parent), m_title(std::move(title)), m_emptyText(std::move(emptyText)), m_searchable(searchable),
      m_rows(new RecordListModel<Entry>(this))
{
}

void ProfileChoiceSheet::setSearchText(const QString &text)
{
    // A repeated text returns early, so writing back the same value neither refilters nor emits.
    if (text == m_searchText)
        return;
    m_searchText = text;
    refilter();
}

ListModelBase *ProfileChoiceSheet::rowsModel() const
{
    return m_rows;
}

void ProfileChoiceSheet::setEntries(QList<Entry> entries)
{
    m_entries = std::move(entries);
    // New entries also clear the search text before the refilter.
    reset();
}

int ProfileChoiceSheet::currentRow() const
{
    if (!m_current.isValid())
        return -1;
    for (int row = 0; row < m_shown.size(); ++row) {
        // m_shown holds indexes into m_entries, so each row is mapped back to its entry, and the
        // first match wins; for example, with shown {4, 7} and entry 7 current, the result is row
        // 1.
        if (m_entries.at(m_shown.at(row)).value == m_current)
            return row;
    }
    return -1;
}

void ProfileChoiceSheet::open(const QVariant &current)
{
    m_current = current;
    reset();
}

void ProfileChoiceSheet::reset()
{
    m_searchText.clear();
    refilter();
}

void ProfileChoiceSheet::choose(int row)
{
    // Rows count positions in the shown list, and an index outside it, such as -1, does nothing.
    if (row < 0 || row >= m_rows->count())
        return;
    emit chosen(m_rows->at(row));
}

void ProfileChoiceSheet::refilter()
{
    QList<QString> names;
    names.reserve(m_entries.size());
    for (const Entry &entry : std::as_const(m_entries))
        names.append(entry.name);
    // Only the names go to the filter, and the indexes it returns are kept for currentRow and
    // shown().
    m_shown = ProfileRules::filterByName(names, m_searchText);
    QList<Entry> shown;
    shown.reserve(m_shown.size());
    for (const int index : std::as_const(m_shown))
        shown.append(m_entries.at(index));
    m_rows->reset(std::move(shown));
    emit rowsChanged();
}
