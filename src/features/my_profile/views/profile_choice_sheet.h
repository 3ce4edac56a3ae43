#pragma once

#include "core/models/record_list_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One entry of a choice sheet; its row in QML reads `rowName` and `rowFlag`.
struct ProfileChoiceEntry
{
    Q_GADGET
    Q_PROPERTY(QString rowName MEMBER name CONSTANT)
    Q_PROPERTY(QString rowFlag MEMBER flag CONSTANT)

public:
    QVariant value;  // the id, or the level code
    QString name;    // the row's text
    QString flag;    // countries only

    bool operator==(const ProfileChoiceEntry &) const = default;
};

// One choice sheet of the profile form (country, wilaya, faculty or level): the entries the
// back-end offers, in its order, and those the sheet shows for its search text.
class ProfileChoiceSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the profile form's state")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(bool searchable READ searchable CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY rowsChanged)
    // The entries shown, in their order (roles `rowName` and `rowFlag`).
    Q_PROPERTY(ListModelBase *rows READ rowsModel CONSTANT)
    // No entry at all and no search: the sheet shows its empty text and takes no search.
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY rowsChanged)
    // A search that matches nothing: "Aucun résultat trouvé".
    Q_PROPERTY(bool hasNoResult READ hasNoResult NOTIFY rowsChanged)
    // The shown row of the field's value (-1 when none is chosen or its row is not shown): the
    // sheet's list starts on it.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY rowsChanged)

public:
    using Entry = ProfileChoiceEntry;

    ProfileChoiceSheet(QString title, QString emptyText, bool searchable, QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString emptyText() const { return m_emptyText; }
    bool searchable() const { return m_searchable; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    ListModelBase *rowsModel() const;
    const RecordListModel<Entry> &rows() const { return *m_rows; }
    bool isEmpty() const { return m_shown.isEmpty() && m_searchText.isEmpty(); }
    bool hasNoResult() const { return m_shown.isEmpty() && !m_searchText.isEmpty(); }
    int currentRow() const;

    void setEntries(QList<Entry> entries);
    const QList<Entry> &entries() const { return m_entries; }
    // The entries shown, as indexes into entries().
    const QList<int> &shown() const { return m_shown; }

    // Opening the sheet on the field's value (an entry's value; none when invalid): an empty
    // search, every entry.
    void open(const QVariant &current);
    // The pull-down of its list: an empty search, every entry.
    Q_INVOKABLE void reset();
    // A tap on a shown row.
    Q_INVOKABLE void choose(int row);

signals:
    void rowsChanged();
    void chosen(const ProfileChoiceEntry &entry);

private:
    void refilter();

    QString m_title;
    QString m_emptyText;
    bool m_searchable;
    QString m_searchText;
    QVariant m_current;
    QList<Entry> m_entries;
    QList<int> m_shown;
    RecordListModel<Entry> *const m_rows;
};
