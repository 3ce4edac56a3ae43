/*
 * Makes and checks salted PBKDF2-HMAC-SHA256 password hashes with OpenSSL: of draws a 16-byte salt
 * and derives a 32-byte key from it, and matches derives again from the kept salt and iteration
 * count and compares the two keys.
 */
#include "backend/security/password_hash.h"

#include "backend/security/random.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace backend {

PasswordHash PasswordHash::of(const QString &password, int iterations)
{
    PasswordHash result;
    result.salt_ = randomBytes(16);
    result.iterations_ = iterations;
    result.hash_ = derive(password, result.salt_, iterations);
    return result;
}

bool PasswordHash::matches(const QString &password) const
{
    // A default-constructed hash holds no bytes, so it matches no password.
    if (hash_.isEmpty())
        return false;
    const QByteArray candidate = derive(password, salt_, iterations_);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(candidate.constData(), hash_.constData(), size_t(hash_.size())) == 0;
}

QByteArray PasswordHash::derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(32, Qt::Uninitialized);
    // Any OpenSSL failure throws rather than returning an unfilled key.
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

}  // namespace backend
