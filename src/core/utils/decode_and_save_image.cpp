#include "core/utils/decode_and_save_image.h"

#include "core/utils/atomic_file.h"
#include "rules/jpeg_rule.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {
constexpr int uploadQuality = 25;
// Decoded pictures take four bytes a pixel; a tenth of the allocation limit is kept spare.
constexpr qint64 bytesPerPixel = 4;
constexpr double limitShare = 0.9;

QImage decodeJpeg(const QString &path)
{
    QByteArray bytes = AtomicFile::readNow(path);
    if (!jpegrule::isWholeJpeg(bytes))
        throw FileError(QStringLiteral("%1 is not a whole JPEG picture").arg(path));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    // The re-encoded file keeps no orientation tag: turn the picture upright now.
    reader.setAutoTransform(true);
    // A picture of a large camera (48 to 108 megapixels) is beyond what Qt agrees to decode
    // whole: it is decoded already scaled down to what the limit allows.
    if (const QSize scaled = decodedSizeWithinLimit(reader.size()); scaled.isValid())
        reader.setScaledSize(scaled);
    QImage image = reader.read();
    if (image.isNull())
        throw FileError(QStringLiteral("%1 is not a JPEG picture: %2").arg(path, reader.errorString()));
    return image;
}

QByteArray encodeJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(uploadQuality);
    if (!writer.write(image))
        throw FileError(QStringLiteral("cannot encode the picture: ") + writer.errorString());
    return bytes;
}
}  // namespace

QSize decodedSizeWithinLimit(QSize size)
{
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    const auto fits = [limitBytes](qint64 width, qint64 height) {
        return double(width * height * bytesPerPixel) <= double(limitBytes) * limitShare;
    };
    if (!size.isValid() || limitBytes <= 0 || fits(size.width(), size.height()))
        return {};
    // The JPEG decoder scales by eighths (rounding its sizes up) before any finer scaling: the
    // largest eighth whose decoded picture fits, asked for with its sizes rounded down so that
    // the decoder picks that very eighth.
    for (int eighths = 7; eighths >= 1; --eighths) {
        const qint64 width = (qint64(size.width()) * eighths + 7) / 8;
        const qint64 height = (qint64(size.height()) * eighths + 7) / 8;
        if (fits(width, height))
            return QSize(std::max(1, int(qint64(size.width()) * eighths / 8)),
                         std::max(1, int(qint64(size.height()) * eighths / 8)));
    }
    return {};
}

QString decodeAndSaveImage(DecodeAndSaveParams params)
{
    const QImage image = decodeJpeg(params.file);
    const QString scratchFile = params.directoryPath + u'/' + params.fileName;
    AtomicFile::writeNow(scratchFile, encodeJpeg(image));
    return scratchFile;
}
