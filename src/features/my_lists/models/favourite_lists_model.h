#pragma once

#include "core/models/list_model.h"
#include "core/models/record_list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The favourite lists a screen shows, as one list object: its content is replaced, appended to
// or thinned, never the object. The ListModel values it holds are the lists themselves, so a
// change made through another holder shows at the next redraw (refresh()).
//
// Roles: those of every record list (`modelData`, the list, and its `id`, `name` and
// `questions`), plus `displayName` and `questionsCount`.
class FavouriteListsModel : public RecordListModel<ListModel>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a controller")

public:
    // Past the roles of the list's own properties.
    enum Role {
        // The name as a row shows it: trimmed, its first character upper-cased.
        DisplayNameRole = Qt::UserRole + 100,
        QuestionsCountRole,
    };

    using RecordListModel<ListModel>::RecordListModel;

    const QList<ListModel> &lists() const { return records(); }
    // The held list with that id (the list object itself: a change to it shows in the rows
    // after refresh()), or nothing.
    std::optional<ListModel> find(qint64 listId) const;

    // Removes every list with that id.
    void remove(qint64 listId);
    // The rows show their lists' current names and counts.
    void refresh();

    // A list's name as a row shows it: trimmed, first character upper-cased; a name left empty
    // by the trimming shows empty.
    static QString displayName(const QString &name);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The list of a row, for the screen (null outside the rows).
    Q_INVOKABLE QVariant listAt(int row) const;
};
