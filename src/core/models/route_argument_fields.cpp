#include "core/models/route_argument_fields.h"

#include <QVariantList>

#include <cmath>
#include <limits>

namespace routearguments {

std::optional<int> integerField(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (number != std::trunc(number) || number < std::numeric_limits<int>::min()
            || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(number);
    }
    default:
        return std::nullopt;
    }
}

std::optional<QStringList> textListField(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant &element : value.toList()) {
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

}  // namespace routearguments
