/*
 * Builds the X-Key value in three steps: it formats a microsecond UTC time as text, encrypts its
 * UTF-8 bytes with OpenSSL's AES-256-CBC under the instance's key and IV, and Base64-encodes the
 * result. The default constructor reads the key and hex IV from the deployment settings. The other
 * constructor takes them directly, and encryptedTime accepts a fixed time.
 */
#include "core/services/encryption_service.h"

#include "deployment_settings.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

QByteArray aes256CbcEncrypt(const QByteArray &plain, const QByteArray &key, const QByteArray &iv)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    // Leaves room for the padding EVP_EncryptFinal_ex adds: a 27-byte time text comes out as 32
    // bytes, and the truncate below keeps exactly those.
    QByteArray cipher(plain.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(plain.constData());
    auto *out = reinterpret_cast<unsigned char *>(cipher.data());
    // EVP pads with PKCS#7 by default.
    if (!context
        || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(iv.constData()))
               != 1
        || EVP_EncryptUpdate(context.get(), out, &written, in, int(plain.size())) != 1
        || EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        // Reached when no context could be allocated or any of the three EVP steps failed; the
        // chain stops at the first failure.
        throw std::runtime_error("X-Key encryption failed");
    }
    cipher.truncate(written + finalWritten);
    return cipher;
}

QString padded(long long value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
}  // namespace

EncryptionService::EncryptionService()
    : EncryptionService(QByteArray(deployment::xKeyAesKey), QByteArray::fromHex(QByteArray(deployment::xKeyIvHex)))
{
}

EncryptionService::EncryptionService(QByteArray key, QByteArray iv) : m_key(std::move(key)), m_iv(std::move(iv))
{
    Q_ASSERT(m_key.size() == 32 && m_iv.size() == 16);
}

QString EncryptionService::getEncryptedTime() const
{
    return encryptedTime(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
}

QString EncryptionService::encryptedTime(TimePoint time) const
{
    return QString::fromLatin1(aes256CbcEncrypt(timeText(time).toUtf8(), m_key, m_iv).toBase64());
}

QString EncryptionService::timeText(TimePoint time)
{
    using namespace std::chrono;
    // Flooring to days gives midnight of the date, so time - day is the time of day; for
    // 14:07:09.532118 the fraction is 532118, printed as 532 then 118.
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    const auto fraction = duration_cast<microseconds>(clock.subseconds()).count();
    QString text = padded(int(date.year()), 4) + u'-' + padded(unsigned(date.month()), 2) + u'-'
                   + padded(unsigned(date.day()), 2) + u' ' + padded(clock.hours().count(), 2) + u':'
                   + padded(clock.minutes().count(), 2) + u':' + padded(clock.seconds().count(), 2) + u'.'
                   + padded(fraction / 1000, 3);
    // A fraction that is a whole number of milliseconds prints only three digits: 532000 gives
    // .532, not .532000.
    if (fraction % 1000 != 0)
        text += padded(fraction % 1000, 3);
    return text + u'Z';
}
