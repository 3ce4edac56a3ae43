#pragma once

#include "core/utils/json.h"

// JSON arrays of the feature's records, each record having fromJson(QJsonObject) and toJson().

template<typename T>
QByteArray encodeRecords(const QList<T> &records)
{
    return json::encodeList(records, [](const T &record) { return record.toJson(); });
}

template<typename T>
QList<T> decodeRecords(const QJsonArray &array)
{
    return json::readList<T>(array, &T::fromJson);
}

inline QByteArray encodeIntegers(const QList<qint64> &values)
{
    return json::encodeList(values, [](qint64 value) { return QByteArray::number(value); });
}
