#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Helpers of the sign-in route arguments, which travel through the navigator as QVariantMap:
// an optional field is a key that is present only when the value is.
namespace routearguments {

inline void insertOptional(QVariantMap &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

inline std::optional<QString> optionalText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

}  // namespace routearguments
