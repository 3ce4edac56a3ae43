#pragma once

#include "core/models/list_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The favourite lists a screen shows, as one list object: its content is replaced, appended to
// or thinned, never the object. The ListModel values it holds are the lists themselves, so a
// change made through another holder shows at the next redraw (refresh()).
class FavouriteListsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ListRole = Qt::UserRole + 1,
        ListIdRole,
        // The name as stored.
        NameRole,
        // The name as a row shows it: trimmed, its first character upper-cased.
        DisplayNameRole,
        QuestionsCountRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_lists.size()); }
    bool isEmpty() const { return m_lists.isEmpty(); }
    const QList<ListModel> &lists() const { return m_lists; }
    // The held list with that id, or null.
    ListModel *find(qint64 listId);

    void replace(QList<ListModel> lists);
    void append(const ListModel &list);
    // Removes every list with that id.
    void remove(qint64 listId);
    // The rows show their lists' current names and counts.
    void refresh();

    // A list's name as a row shows it: trimmed, first character upper-cased; a name left empty
    // by the trimming shows empty.
    static QString displayName(const QString &name);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The list of a row, for the screen (null outside the rows).
    Q_INVOKABLE QVariant listAt(int row) const;

signals:
    void countChanged();

private:
    QList<ListModel> m_lists;
};
