#pragma once

#include <QByteArray>
#include <QString>

namespace backend {

// A salted PBKDF2-HMAC-SHA256 hash of a password; the clear password is never kept.
class PasswordHash
{
public:
    PasswordHash() = default;
    static PasswordHash of(const QString &password, int iterations);

    bool matches(const QString &password) const;

private:
    static QByteArray derive(const QString &password, const QByteArray &salt, int iterations);

    QByteArray salt_;
    QByteArray hash_;
    int iterations_ = 0;
};

}  // namespace backend
