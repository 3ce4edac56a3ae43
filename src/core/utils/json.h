#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

// Strict JSON reading and order-keeping JSON writing for the application's records.
//
// Readers throw JsonFormatError when a required key is missing, null or of the wrong type;
// unknown keys are ignored. Writers emit keys in the order they are added (QJsonObject would
// sort them), as compact UTF-8 text.
class JsonFormatError : public std::runtime_error
{
public:
    explicit JsonFormatError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

namespace json {

QJsonDocument parseDocument(const QByteArray &text);
QJsonObject parseObject(const QByteArray &text);
QJsonArray parseArray(const QByteArray &text);

QJsonValue require(const QJsonObject &o, QLatin1StringView key);
QString requireString(const QJsonObject &o, QLatin1StringView key);
// An integral JSON number that fits in 64 bits (a fractional value is a type error).
qint64 requireInt64(const QJsonObject &o, QLatin1StringView key);
int requireInt(const QJsonObject &o, QLatin1StringView key);
double requireDouble(const QJsonObject &o, QLatin1StringView key);
bool requireBool(const QJsonObject &o, QLatin1StringView key);
QJsonArray requireArray(const QJsonObject &o, QLatin1StringView key);
QJsonObject requireObject(const QJsonObject &o, QLatin1StringView key);

// Missing or null give nullopt; any other type than the expected one is an error.
std::optional<QString> optionalString(const QJsonObject &o, QLatin1StringView key);
std::optional<qint64> optionalInt64(const QJsonObject &o, QLatin1StringView key);
std::optional<bool> optionalBool(const QJsonObject &o, QLatin1StringView key);

// Element readers for arrays.
QString toString(const QJsonValue &v, QLatin1StringView what);
qint64 toInt64(const QJsonValue &v, QLatin1StringView what);
QJsonObject toObject(const QJsonValue &v, QLatin1StringView what);

QList<QString> requireStringList(const QJsonObject &o, QLatin1StringView key);
QList<qint64> requireInt64List(const QJsonObject &o, QLatin1StringView key);

// Arrays whose every element is a text, or an integer; `what` names the elements in the error.
QList<QString> toStringList(const QJsonArray &array, QLatin1StringView what);
QList<qint64> toInt64List(const QJsonArray &array, QLatin1StringView what);

// A text that is one bare JSON integer ("12"): 12.5, "12", [12], {} or two numbers are refused.
qint64 parseBareInteger(const QByteArray &text);
// The same, as the reader of an answer whose body is one integer (a count, a new session's id):
// what ApiClient::call takes.
qint64 readBareInteger(const QString &text);

template<typename T>
QList<T> requireList(const QJsonObject &o, QLatin1StringView key, const std::function<T(const QJsonObject &)> &read)
{
    QList<T> out;
    const QJsonArray array = requireArray(o, key);
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        out.append(read(toObject(v, key)));
    return out;
}

template<typename T>
QList<T> readList(const QJsonArray &array, const std::function<T(const QJsonObject &)> &read)
{
    QList<T> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        out.append(read(toObject(v, QLatin1StringView("element"))));
    return out;
}

// Compact JSON text of a value, as UTF-8 (strings escaped as QJsonDocument does).
QByteArray encodeString(const QString &s);

// Builds a JSON object keeping the order in which keys are added.
class ObjectWriter
{
public:
    ObjectWriter &add(QLatin1StringView key, const QString &value);
    ObjectWriter &add(QLatin1StringView key, const char *value) = delete;
    ObjectWriter &add(QLatin1StringView key, qint64 value);
    ObjectWriter &add(QLatin1StringView key, int value) { return add(key, qint64(value)); }
    ObjectWriter &add(QLatin1StringView key, double value);
    ObjectWriter &add(QLatin1StringView key, bool value);
    ObjectWriter &addNull(QLatin1StringView key);
    // Already encoded JSON text (an object or array built by another writer).
    ObjectWriter &addRaw(QLatin1StringView key, const QByteArray &json);
    template<typename T>
    ObjectWriter &addOptional(QLatin1StringView key, const std::optional<T> &value)
    {
        return value ? add(key, *value) : addNull(key);
    }
    ObjectWriter &addStringList(QLatin1StringView key, const QList<QString> &values);
    ObjectWriter &addInt64List(QLatin1StringView key, const QList<qint64> &values);

    QByteArray toJson() const;

private:
    ObjectWriter &addEncoded(QLatin1StringView key, const QByteArray &encoded);
    QByteArray m_body;
    bool m_empty = true;
};

// Joins already encoded JSON values into an array.
QByteArray encodeArray(const QList<QByteArray> &encodedValues);

template<typename T, typename F>
QByteArray encodeList(const QList<T> &values, F toJson)
{
    QList<QByteArray> encoded;
    encoded.reserve(values.size());
    for (const T &v : values)
        encoded.append(toJson(v));
    return encodeArray(encoded);
}

}  // namespace json
