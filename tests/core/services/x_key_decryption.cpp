/*
 * Decrypts an X-Key header value: base64-decodes it, then runs AES-256-CBC with the deployment's
 * key and hex IV through OpenSSL's EVP interface, returning the UTF-8 text or an empty string if
 * any step fails.
 */
#include "core/services/x_key_decryption.h"

#include "deployment_settings.h"

#include <openssl/evp.h>

#include <memory>

namespace xkey {

QString decrypt(const QString &value)
{
    const QByteArray cipher = QByteArray::fromBase64(value.toLatin1());
    const QByteArray iv = QByteArray::fromHex(deployment::xKeyIvHex);
    // The context is freed by the unique_ptr on every return path, including the failure return.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Room for the input plus one extra block, the most that the update and final calls can write
    // together.
    QByteArray plain(cipher.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    // The three calls short-circuit. A failure in any of them, such as bad padding found at the
    // final step, returns an empty string.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char *>(deployment::xKeyAesKey),
                           reinterpret_cast<const unsigned char *>(iv.constData()))
            != 1
        || EVP_DecryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char *>(cipher.constData()),
                             int(cipher.size()))
               != 1
        || EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return {};
    }
    // Cuts the buffer down to the bytes the update and final calls actually wrote.
    plain.truncate(written + finalWritten);
    return QString::fromUtf8(plain);
}

}  // namespace xkey
