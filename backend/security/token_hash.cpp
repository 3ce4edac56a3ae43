/*
 * Hashes a token's UTF-8 bytes with SHA-256 through EVP_Digest.
 */
#include "backend/security/token_hash.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace backend {

QByteArray tokenHash(const QString &token)
{
    const QByteArray text = token.toUtf8();
    QByteArray digest(tokenHashBytes, Qt::Uninitialized);
    unsigned int length = 0;
    // Throws when OpenSSL fails or writes another length, so a returned digest has tokenHashBytes
    // bytes.
    if (EVP_Digest(text.constData(), size_t(text.size()), reinterpret_cast<unsigned char *>(digest.data()), &length,
                   EVP_sha256(), nullptr)
            != 1
        || length != unsigned(tokenHashBytes))
        throw std::runtime_error("cannot hash a token");
    return digest;
}

}  // namespace backend
