#include "core/utils/json.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace json {

namespace {
[[noreturn]] void fail(QLatin1StringView key, const char *problem)
{
    throw JsonFormatError(QStringLiteral("JSON key '%1': %2").arg(key).arg(QLatin1StringView(problem)));
}

QJsonValue requireNonNull(const QJsonObject &o, QLatin1StringView key)
{
    const auto it = o.constFind(key);
    if (it == o.constEnd())
        fail(key, "missing");
    if (it->isNull() || it->isUndefined())
        fail(key, "null");
    return *it;
}

bool isInt64(double d)
{
    return std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= 9007199254740992.0;
}
}  // namespace

QJsonDocument parseDocument(const QByteArray &text)
{
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonFormatError(QStringLiteral("not JSON: ") + error.errorString());
    return doc;
}

QJsonObject parseObject(const QByteArray &text)
{
    const QJsonDocument doc = parseDocument(text);
    if (!doc.isObject())
        throw JsonFormatError(QStringLiteral("JSON object expected"));
    return doc.object();
}

QJsonArray parseArray(const QByteArray &text)
{
    const QJsonDocument doc = parseDocument(text);
    if (!doc.isArray())
        throw JsonFormatError(QStringLiteral("JSON array expected"));
    return doc.array();
}

QJsonValue require(const QJsonObject &o, QLatin1StringView key)
{
    return requireNonNull(o, key);
}

QString requireString(const QJsonObject &o, QLatin1StringView key)
{
    return toString(requireNonNull(o, key), key);
}

qint64 requireInt64(const QJsonObject &o, QLatin1StringView key)
{
    return toInt64(requireNonNull(o, key), key);
}

int requireInt(const QJsonObject &o, QLatin1StringView key)
{
    const qint64 v = requireInt64(o, key);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(key, "out of range");
    return int(v);
}

double requireDouble(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = requireNonNull(o, key);
    if (!v.isDouble())
        fail(key, "number expected");
    return v.toDouble();
}

bool requireBool(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = requireNonNull(o, key);
    if (!v.isBool())
        fail(key, "boolean expected");
    return v.toBool();
}

QJsonArray requireArray(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = requireNonNull(o, key);
    if (!v.isArray())
        fail(key, "array expected");
    return v.toArray();
}

QJsonObject requireObject(const QJsonObject &o, QLatin1StringView key)
{
    return toObject(requireNonNull(o, key), key);
}

std::optional<QString> optionalString(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    return toString(v, key);
}

std::optional<qint64> optionalInt64(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    return toInt64(v, key);
}

std::optional<bool> optionalBool(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    if (!v.isBool())
        fail(key, "boolean expected");
    return v.toBool();
}

QString toString(const QJsonValue &v, QLatin1StringView what)
{
    if (!v.isString())
        fail(what, "string expected");
    return v.toString();
}

qint64 toInt64(const QJsonValue &v, QLatin1StringView what)
{
    if (!v.isDouble() || !isInt64(v.toDouble()))
        fail(what, "integer expected");
    return qint64(v.toDouble());
}

QJsonObject toObject(const QJsonValue &v, QLatin1StringView what)
{
    if (!v.isObject())
        fail(what, "object expected");
    return v.toObject();
}

QList<QString> requireStringList(const QJsonObject &o, QLatin1StringView key)
{
    return toStringList(requireArray(o, key), key);
}

QList<qint64> requireInt64List(const QJsonObject &o, QLatin1StringView key)
{
    return toInt64List(requireArray(o, key), key);
}

QList<QString> toStringList(const QJsonArray &array, QLatin1StringView what)
{
    QList<QString> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        out.append(toString(v, what));
    return out;
}

QList<qint64> toInt64List(const QJsonArray &array, QLatin1StringView what)
{
    QList<qint64> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        out.append(toInt64(v, what));
    return out;
}

qint64 parseBareInteger(const QByteArray &text)
{
    // Wrapped, so that the JSON parser reads a bare value.
    const QJsonArray wrapped = parseArray('[' + text + ']');
    if (wrapped.size() != 1)
        throw JsonFormatError(QStringLiteral("one integer expected"));
    return toInt64(wrapped.first(), QLatin1StringView("body"));
}

qint64 readBareInteger(const QString &text)
{
    return parseBareInteger(text.toUtf8());
}

QByteArray encodeString(const QString &s)
{
    // Escaped as QJsonDocument escapes, written straight into the output: the quote, the
    // backslash and the control characters; everything else as its UTF-8 bytes.
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray utf8 = s.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[static_cast<unsigned char>(c) >> 4];
                out += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

QByteArray encodeArray(const QList<QByteArray> &encodedValues)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < encodedValues.size(); ++i) {
        if (i)
            out += ',';
        out += encodedValues[i];
    }
    out += ']';
    return out;
}

ObjectWriter &ObjectWriter::addEncoded(QLatin1StringView key, const QByteArray &encoded)
{
    if (!m_empty)
        m_body += ',';
    m_empty = false;
    m_body += encodeString(QString(key));
    m_body += ':';
    m_body += encoded;
    return *this;
}

ObjectWriter &ObjectWriter::add(QLatin1StringView key, const QString &value)
{
    return addEncoded(key, encodeString(value));
}

ObjectWriter &ObjectWriter::add(QLatin1StringView key, qint64 value)
{
    return addEncoded(key, QByteArray::number(value));
}

ObjectWriter &ObjectWriter::add(QLatin1StringView key, double value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return addEncoded(key, array.mid(1, array.size() - 2));
}

ObjectWriter &ObjectWriter::add(QLatin1StringView key, bool value)
{
    return addEncoded(key, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
}

ObjectWriter &ObjectWriter::addNull(QLatin1StringView key)
{
    return addEncoded(key, QByteArrayLiteral("null"));
}

ObjectWriter &ObjectWriter::addRaw(QLatin1StringView key, const QByteArray &json)
{
    return addEncoded(key, json);
}

ObjectWriter &ObjectWriter::addStringList(QLatin1StringView key, const QList<QString> &values)
{
    return addEncoded(key, encodeList(values, encodeString));
}

ObjectWriter &ObjectWriter::addInt64List(QLatin1StringView key, const QList<qint64> &values)
{
    return addEncoded(key, encodeList(values, [](qint64 v) { return QByteArray::number(v); }));
}

QByteArray ObjectWriter::toJson() const
{
    return '{' + m_body + '}';
}

}  // namespace json
