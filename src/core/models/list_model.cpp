#include "core/models/list_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

ListModel::ListModel(qint64 id, QString name, QList<qint64> questions)
    : m_id(id), m_name(std::move(name)), m_questions(std::move(questions))
{
}

ListModel ListModel::fromJson(const QJsonObject &json)
{
    const qint64 id = json::requireInt64(json, "id"_L1);
    QString name = json::requireString(json, "name"_L1);
    json::requireInt64(json, "questionTotal"_L1);
    return ListModel(id, std::move(name), json::requireInt64List(json, "questions"_L1));
}
