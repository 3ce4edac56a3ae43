/*
 * Reads single fields of a navigator argument map with strict type checks, giving none instead of
 * converting a value of the wrong type. wholeNumberField accepts the integer types and whole
 * doubles up to 2^53 in magnitude, and integerField narrows that to the int range. textField,
 * boolField and textListField accept only their exact QMetaType.
 */
#include "core/models/route_argument_fields.h"

#include <QVariantList>

#include <cmath>
#include <limits>

namespace routearguments {

std::optional<qint64> wholeNumberField(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // An unsigned value above the qint64 maximum cannot be held as qint64, so it is refused
        // instead of converted.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // 2^53: beyond it a JavaScript number no longer holds every whole number.
        if (number != std::trunc(number) || std::abs(number) > 9007199254740992.0)
            return std::nullopt;
        return qint64(number);
    }
    default:
        return std::nullopt;
    }
}

std::optional<int> integerField(const QVariantMap &map, const QString &key)
{
    const std::optional<qint64> number = wholeNumberField(map, key);
    // Example: 3000000000 fits qint64 but is above the int maximum, so it gives none.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

std::optional<QString> textField(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

std::optional<bool> boolField(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::Bool ? std::optional(value.toBool()) : std::nullopt;
}

bool isAbsentOrText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // An invalid variant means the key is absent; isNull covers a key stored with a null value.
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::QString;
}

bool isList(const QVariantMap &map, const QString &key)
{
    const int type = map.value(key).typeId();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

std::optional<QStringList> textListField(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // A list may arrive either as a QStringList or as a QVariantList. The latter is checked
    // element by element, and one non-text element, such as a number, fails the whole list.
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
