#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// What the standalone server takes from the deployment settings file (the JSON that the build
// is configured with): the X-Key secrets and the TLS certificate of "localhost".
struct ServerSettings
{
    QByteArray aesKey;  // xKeyAesKey: 32 characters
    QByteArray iv;      // xKeyIvHex: 32 hexadecimal digits
    std::string certFile;
    std::string keyFile;
};

// Throws std::runtime_error naming what is missing or wrong.
ServerSettings readServerSettings(const QString &path);
