/*
 * Reads and judges the X-Key header. check takes the optional header value, and decryptTime undoes
 * its Base64 and AES-256-CBC layers with the key and IV fixed at construction, then parses the
 * time inside. check compares that time with the caller's clock. Each failure along the way
 * becomes nullopt, which check reports as malformed.
 */
#include "backend/security/x_key.h"

#include <QRegularExpression>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace backend {
namespace {

std::optional<QByteArray> aes256CbcDecrypt(const QByteArray &cipherText, const QByteArray &key, const QByteArray &iv)
{
    // The context is freed on every return, early failures included.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    // EVP_DecryptUpdate may write up to a block more than it has consumed, hence the
    // EVP_MAX_BLOCK_LENGTH slack; truncate keeps only what Update and Final wrote.
    QByteArray plain(cipherText.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(cipherText.constData());
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    // EVP_DecryptFinal_ex checks and strips the PKCS#7 padding, so a value under another key
    // usually fails there.
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(iv.constData()))
               != 1
        || EVP_DecryptUpdate(ctx.get(), out, &written, in, int(cipherText.size())) != 1
        || EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1)
        return std::nullopt;
    plain.truncate(written + last);
    return plain;
}

}  // namespace

XKeyVerifier::XKeyVerifier(QByteArray aesKey, QByteArray iv) : key_(std::move(aesKey)), iv_(std::move(iv))
{
    // AES-256 takes a 32-byte key and CBC an IV of one 16-byte block.
    if (key_.size() != 32 || iv_.size() != 16)
        throw std::invalid_argument("X-Key: the AES key needs 32 bytes and the IV 16");
}

std::optional<QDateTime> XKeyVerifier::decryptTime(const QByteArray &headerValue) const
{
    static const QRegularExpression format(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})(\d{3})?Z$)"));
    // CBC works on whole 16-byte blocks, so an empty or ragged length is refused before
    // decrypting.
    const auto decoded = QByteArray::fromBase64Encoding(headerValue, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % 16 != 0)
        return std::nullopt;
    const auto plain = aes256CbcDecrypt(decoded.decoded, key_, iv_);
    if (!plain)
        return std::nullopt;
    const auto match = format.match(QString::fromLatin1(*plain));
    if (!match.hasMatch())
        return std::nullopt;
    // Only the milliseconds are parsed; the optional microsecond digits are matched and dropped.
    QDateTime time = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!time.isValid())
        return std::nullopt;
    // Marks the parsed fields as UTC without shifting them, since the client writes UTC.
    time.setTimeSpec(Qt::UTC);
    return time;
}

XKeyVerifier::Verdict XKeyVerifier::check(const std::optional<QByteArray> &headerValue, const QDateTime &now) const
{
    if (!headerValue)
        return Verdict::missing;
    const auto time = decryptTime(*headerValue);
    if (!time)
        return Verdict::malformed;
    // qAbs lets the tolerance apply either way: 300000 ms apart is accepted, 300001 is stale.
    const qint64 offsetMs = qAbs(time->msecsTo(now));
    return offsetMs > std::chrono::milliseconds(tolerance).count() ? Verdict::stale : Verdict::accepted;
}

}  // namespace backend
