#include "backend/data/jpeg_pictures.h"

#include "src/core/utils/jpeg_rule.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>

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

}  // namespace

namespace jpegpictures {

QImage read(const QByteArray &bytes, int side, const std::atomic<bool> *cancelled)
{
    if (!jpegrule::isWholeJpeg(bytes))
        return {};
    CancellableBytes device(bytes, cancelled);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QImageReader reader(&device, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    QSize scaled = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
    if (std::max(scaled.width(), scaled.height()) > 8 * side)
        scaled = size.scaled(8 * side, 8 * side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(scaled);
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
