#pragma once

#include "core/models/list_model.h"
#include "core/models/record_list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The user's favourite lists as the lists store holds them, one row a list: its content is
// replaced, appended to, thinned or changed row by row, never the object. The ListModel values
// it holds are the lists themselves, so a copy taken from a row sees later changes too.
//
// Roles: those of every record list (`modelData`, the list, and its `id`, `name` and
// `questions`), plus `displayName` and `questionsCount`.
class FavouriteListsModel : public RecordListModel<ListModel>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the lists store")

public:
    // Past the roles of the list's own properties.
    enum Role {
        // The name as a row shows it: trimmed, its first character upper-cased.
        DisplayNameRole = Qt::UserRole + 100,
        QuestionsCountRole,
    };

    using RecordListModel<ListModel>::RecordListModel;

    const QList<ListModel> &lists() const { return records(); }
    // The held list with that id (the list object itself), or nothing.
    std::optional<ListModel> find(qint64 listId) const;
    // The first row of the list with that id, or -1.
    int rowOf(qint64 listId) const;

    // Removes every list with that id.
    void remove(qint64 listId);
    // Changes the list of that row in place; the row shows the change.
    void change(int row, const std::function<void(ListModel &)> &change);

    // A list's name as a row shows it: trimmed, first character upper-cased; a name left empty
    // by the trimming shows empty.
    static QString displayName(const QString &name);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
