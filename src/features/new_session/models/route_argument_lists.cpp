#include "features/new_session/models/route_argument_lists.h"

namespace routearguments {

QVariantList integersToVariant(const QList<qint64> &values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const qint64 value : values)
        out.append(value);
    return out;
}

QList<qint64> integersFromVariant(const QVariant &value)
{
    return json::toInt64List(QJsonArray::fromVariantList(value.toList()), QLatin1StringView("element"));
}

}  // namespace routearguments
