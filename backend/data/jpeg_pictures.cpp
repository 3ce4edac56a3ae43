#include "backend/data/jpeg_pictures.h"

#include "src/core/utils/jpeg_rule.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <semaphore>

namespace {

// The uploads checked and decoded at once; the others wait for a turn. A progressive picture is
// held whole while it is checked (up to a gigabyte for the largest accepted), so a few clients
// sending large pictures together must not each get that memory.
std::counting_semaphore<> readTurns(2);

// A turn to read a picture, held while it lives.
class ReadTurn
{
public:
    ReadTurn() { readTurns.acquire(); }
    ~ReadTurn() { readTurns.release(); }
    ReadTurn(const ReadTurn &) = delete;
    ReadTurn &operator=(const ReadTurn &) = delete;
};

}  // namespace

namespace jpegpictures {

QImage read(const QByteArray &bytes, int side)
{
    const ReadTurn turn;
    if (!jpegrule::isWholeJpeg(bytes))
        return {};
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    QSize scaled = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
    if (std::max(scaled.width(), scaled.height()) > 8 * side)
        scaled = size.scaled(8 * side, 8 * side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(scaled);
    return reader.read();
}

QByteArray encoded(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

}  // namespace jpegpictures
