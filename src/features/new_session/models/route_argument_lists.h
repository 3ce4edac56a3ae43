#pragma once

#include "core/models/route_argument_fields.h"
#include "features/new_session/engine/models/record_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <initializer_list>
#include <optional>

// Route arguments travel through the navigator and the screens as QVariantMap; the wizard's
// lists go in their JSON form (plain lists and maps), which survives the trip through QML
// unchanged and is read back by the records' own strict readers.
namespace routearguments {

template<typename T>
QVariantList recordsToVariant(const QList<T> &records)
{
    return QJsonDocument::fromJson(encodeRecords(records)).array().toVariantList();
}

template<typename T>
QList<T> recordsFromVariant(const QVariant &value)
{
    return decodeRecords<T>(QJsonArray::fromVariantList(value.toList()));
}

QVariantList integersToVariant(const QList<qint64> &values);
QList<qint64> integersFromVariant(const QVariant &value);

// The record of a map whose every list key holds a list whose elements the record's reader
// accepts; none otherwise.
template<typename Record>
std::optional<Record> readListsRecord(const QVariantMap &map, std::initializer_list<QString> listKeys)
{
    for (const QString &key : listKeys) {
        if (!isList(map, key))
            return std::nullopt;
    }
    try {
        return Record::fromVariantMap(map);
    } catch (const std::exception &) {
        return std::nullopt;  // an element of another type
    }
}

}  // namespace routearguments
