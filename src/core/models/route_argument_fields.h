#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Strict readers of the fields of a route's argument record, which travels through the
// navigator as a QVariantMap (from QML: a JavaScript object). A field that is missing or of
// another type gives none, so that the route can refuse the navigation.
namespace routearguments {

// A whole number that fits an int; a JavaScript number counts when it has no fraction.
std::optional<int> integerField(const QVariantMap &map, const QString &key);
// A list whose every element is a text.
std::optional<QStringList> textListField(const QVariantMap &map, const QString &key);
// A whole number that fits a 64-bit integer (a JavaScript number without fraction counts).
std::optional<qint64> wholeNumberField(const QVariantMap &map, const QString &key);
std::optional<QString> textField(const QVariantMap &map, const QString &key);
std::optional<bool> boolField(const QVariantMap &map, const QString &key);
// True when the key is absent or null, or holds a text.
bool isAbsentOrText(const QVariantMap &map, const QString &key);
// True when the key holds a list (a JavaScript array).
bool isList(const QVariantMap &map, const QString &key);

// An optional text field of a record being written: the key is present only when the value is.
inline void insertOptional(QVariantMap &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

// An optional text field of a record being read, loosely (the record was checked before): none
// when the key is absent or null.
inline std::optional<QString> optionalText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// Keys of the full-screen viewers' arguments (photos of a note, images of a question).
inline const QString initialIndexKey = QStringLiteral("initialIndex");
inline const QString questionIdKey = QStringLiteral("questionId");

}  // namespace routearguments
