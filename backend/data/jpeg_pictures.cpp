#include "backend/data/jpeg_pictures.h"

#include "rules/jpeg_rule.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The bytes of a picture as a device that has nothing more to give once `cancelled` turns true.
// Not a QBuffer: Qt's JPEG reader hands a QBuffer's bytes to the decoder all at once, and reads
// any other device a few kilobytes at a time.
class CancellableBytes : public QIODevice
{
public:
    CancellableBytes(const QByteArray &bytes, const std::atomic<bool> *cancelled) : bytes_(bytes), cancelled_(cancelled)
    {
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (cancelled_ && cancelled_->load())
            return -1;
        const qint64 count = std::min(maxSize, qint64(bytes_.size()) - pos());
        if (count <= 0)
            return count == 0 ? 0 : -1;
        std::memcpy(data, bytes_.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray bytes_;
    const std::atomic<bool> *cancelled_;
};

// The size a picture of `size` is decoded to: just covering a square of `side` pixels, its longer
// side at most 8 times that.
QSize scaledSize(QSize size, int side)
{
    QSize scaled = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
    if (std::max(scaled.width(), scaled.height()) > 8 * side)
        scaled = size.scaled(8 * side, 8 * side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return scaled;
}

// What the decoder and its buffers take beside the pixels and coefficients (tables, lines of
// blocks, the reader's own state).
constexpr size_t decoderBytes = 8 * 1024 * 1024;

}  // namespace

namespace jpegpictures {

size_t readingMemory(const QByteArray &bytes, int side)
{
    const std::optional<jpegrule::Header> header = jpegrule::header(bytes);
    if (!header || header->width <= 0 || header->height <= 0)
        return decoderBytes;
    const QSize size(header->width, header->height);
    // A header that claims more than the rule takes is refused before any of it is decoded.
    if (qint64(size.width()) * size.height() > jpegrule::maxPixels || header->heldBytes > jpegrule::maxHeldBytes)
        return decoderBytes;
    const QSize scaled = scaledSize(size, std::max(side, 1));
    // Qt's reader has libjpeg decode at 1/1, 1/2, 1/4 or 1/8 of the size, the smallest that still
    // covers the scaled size, then scales that copy.
    const int ratio = std::max(1, std::min(size.width() / std::max(scaled.width(), 1),
                                           size.height() / std::max(scaled.height(), 1)));
    const int denominator = ratio >= 8 ? 8 : ratio >= 4 ? 4 : ratio >= 2 ? 2 : 1;
    const qint64 decodedPixels = qint64(size.width() / denominator + 1) * qint64(size.height() / denominator + 1);
    const qint64 scaledPixels = qint64(scaled.width()) * qint64(scaled.height());
    return decoderBytes + size_t(header->heldBytes) + size_t(decodedPixels + scaledPixels) * 4;
}

QImage read(const QByteArray &bytes, int side, const std::atomic<bool> *cancelled)
{
    if (!jpegrule::isWholeJpeg(bytes, cancelled))
        return {};
    CancellableBytes device(bytes, cancelled);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QImageReader reader(&device, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    reader.setScaledSize(scaledSize(size, side));
    QImage image = reader.read();
    if (cancelled && cancelled->load())
        return {};
    return image;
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
