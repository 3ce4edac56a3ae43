#pragma once

#include <QByteArray>
#include <QDateTime>

#include <chrono>
#include <optional>

namespace backend {

// Checks the X-Key header every call carries: Base64 of the AES-256-CBC (PKCS#7) encryption,
// under the key and IV shared with the clients, of the client's UTC time written
// "yyyy-MM-dd HH:mm:ss.zzz", optionally three microsecond digits, then "Z".
class XKeyVerifier
{
public:
    enum class Verdict { accepted, missing, malformed, stale };

    // How far the client's clock may be from ours, either way.
    static constexpr std::chrono::minutes tolerance{5};

    XKeyVerifier(QByteArray aesKey, QByteArray iv);

    Verdict check(const std::optional<QByteArray> &headerValue, const QDateTime &now) const;

    // The time a valid value carries (nullopt when it cannot be read).
    std::optional<QDateTime> decryptTime(const QByteArray &headerValue) const;

private:
    QByteArray key_;
    QByteArray iv_;
};

}  // namespace backend
