/*
 * Draws bytes from OpenSSL's RAND_bytes and shapes them into tokens and four-digit codes; a failed
 * draw throws std::runtime_error.
 */
#include "backend/security/random.h"

#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>

namespace backend {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw std::runtime_error("no random bytes");
    return bytes;
}

QString newToken()
{
    // 32 bytes give 43 Base64url characters once the padding is dropped.
    return QString::fromLatin1(randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString newFourDigitCode()
{
    // Rejection sampling keeps the ten thousand codes equally likely.
    constexpr quint32 limit = 4294960000u;  // a multiple of 10000
    quint32 value = 0;
    // Values at or above the limit are drawn again, so each remainder from 0 to 9999 comes from
    // exactly 429496 values.
    do {
        const QByteArray bytes = randomBytes(sizeof value);
        std::memcpy(&value, bytes.constData(), sizeof value);
    } while (value >= limit);
    // Padded with zeros to four digits, so 7 becomes "0007".
    return QStringLiteral("%1").arg(value % 10000, 4, 10, QLatin1Char('0'));
}

}  // namespace backend
