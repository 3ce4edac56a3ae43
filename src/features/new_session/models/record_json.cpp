#include "features/new_session/models/record_json.h"

using namespace Qt::StringLiterals;

QList<qint64> decodeIntegers(const QJsonArray &array)
{
    QList<qint64> out;
    out.reserve(array.size());
    for (const QJsonValue &value : array)
        out.append(json::toInt64(value, "element"_L1));
    return out;
}
