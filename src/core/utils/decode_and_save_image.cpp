#include "core/utils/decode_and_save_image.h"

#include "core/utils/atomic_file.h"
#include "core/utils/jpeg_rule.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {
constexpr int uploadQuality = 25;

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

QString decodeAndSaveImage(DecodeAndSaveParams params)
{
    const QImage image = decodeJpeg(params.file);
    const QString scratchFile = params.directoryPath + u'/' + params.fileName;
    AtomicFile::writeNow(scratchFile, encodeJpeg(image));
    return scratchFile;
}
