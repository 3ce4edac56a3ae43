/*
 * Implements the shared list handle: every constructor allocates its own Data, so accessors never
 * meet a null pointer, and copies share that Data.
 */
#include "core/models/list_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

ListModel::ListModel() : d(std::make_shared<Data>()) {}

ListModel::ListModel(qint64 id, QString name, QList<qint64> questions)
    : d(std::make_shared<Data>(Data{id, std::move(name), std::move(questions)}))
{
}

bool ListModel::operator==(const ListModel &other) const
{
    return d->id == other.d->id && d->name == other.d->name && d->questions == other.d->questions;
}

ListModel ListModel::fromJson(const QJsonObject &json)
{
    const qint64 id = json::requireInt64(json, "id"_L1);
    QString name = json::requireString(json, "name"_L1);
    // The count must be present and an integer, but its value is dropped; the questions array
    // alone sets the ids.
    json::requireInt64(json, "questionTotal"_L1);
    return ListModel(id, std::move(name), json::requireInt64List(json, "questions"_L1));
}
