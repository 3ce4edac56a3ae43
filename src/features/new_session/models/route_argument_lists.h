#pragma once

#include "features/new_session/models/record_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QVariantList>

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

}  // namespace routearguments
