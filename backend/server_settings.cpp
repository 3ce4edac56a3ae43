/*
 * Reads the deployment settings JSON file into a ServerSettings, throwing std::runtime_error with
 * a message that names the first thing that fails. readServerSettings opens and parses the file,
 * then takes each required text through requireText, checks the key's length and the IV's
 * hexadecimal form, and converts both to bytes.
 */
#include "backend/server_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <stdexcept>

namespace {

QString requireText(const QJsonObject &settings, const char *key)
{
    // A key that is absent, holds a non-string, or holds an empty string gets the same "is
    // missing" error.
    const QJsonValue value = settings.value(QLatin1StringView(key));
    if (!value.isString() || value.toString().isEmpty())
        throw std::runtime_error(std::string("deployment settings: \"") + key + "\" is missing");
    return value.toString();
}

}  // namespace

ServerSettings readServerSettings(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the deployment settings " + path.toStdString());
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        throw std::runtime_error("deployment settings: " + path.toStdString() + " is not a JSON object");
    const QJsonObject settings = document.object();

    ServerSettings result;
    result.aesKey = requireText(settings, "xKeyAesKey").toUtf8();
    // The length is counted in UTF-8 bytes, not characters: a key of 32 characters that includes
    // one "é" is 33 bytes long and is refused.
    if (result.aesKey.size() != 32)
        throw std::runtime_error("deployment settings: \"xKeyAesKey\" must have 32 characters");
    // Static, so it is compiled once; the anchors require exactly 32 digits and nothing around
    // them.
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
    const QString ivHex = requireText(settings, "xKeyIvHex");
    if (!hex32.match(ivHex).hasMatch())
        throw std::runtime_error("deployment settings: \"xKeyIvHex\" must be 32 hexadecimal digits");
    // The 32 checked digits decode to 16 bytes.
    result.iv = QByteArray::fromHex(ivHex.toLatin1());
    result.certFile = requireText(settings, "serverCertFile").toStdString();
    result.keyFile = requireText(settings, "serverKeyFile").toStdString();
    return result;
}
