#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// Gives the X-Key header value: the current UTC time as text, encrypted with AES-256-CBC
// (PKCS#7 padding) under the key and IV shared with the back-end, then Base64-encoded.
class EncryptionService
{
public:
    using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

    // Key and IV from the deployment settings.
    EncryptionService();
    EncryptionService(QByteArray key, QByteArray iv);

    // A fresh value; call once per request.
    QString getEncryptedTime() const;
    QString encryptedTime(TimePoint time) const;

    // "2026-03-05 14:07:09.532118Z", or "2026-03-05 14:07:09.532Z" when the microseconds are 0.
    static QString timeText(TimePoint time);

private:
    QByteArray m_key;  // 32 bytes
    QByteArray m_iv;   // 16 bytes
};
