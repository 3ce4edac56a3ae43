#include "backend/data/jpeg_pictures.h"

#include "rules/jpeg_rule.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jpeglib.h>

namespace {

// The size a picture of `size` is decoded to: just covering a square of `side` pixels, its longer
// side at most 8 times that.
QSize scaledSize(QSize size, int side)
{
    QSize scaled = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
    if (std::max(scaled.width(), scaled.height()) > 8 * side)
        scaled = size.scaled(8 * side, 8 * side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return scaled;
}

// libjpeg decodes at 1/1, 1/2, 1/4 or 1/8 of the size: the smallest that still covers `scaled`
// (as Qt's own reader picks it).
int scaleDenominator(QSize size, QSize scaled)
{
    const int ratio = std::max(1, std::min(size.width() / std::max(scaled.width(), 1),
                                           size.height() / std::max(scaled.height(), 1)));
    return ratio >= 8 ? 8 : ratio >= 4 ? 4 : ratio >= 2 ? 2 : 1;
}

// What libjpeg takes beside the coefficients a picture coded in several scans holds and the
// picture it decodes (its tables, a line of blocks, the buffers of its upsampling and colour
// conversion): measured under 1 MiB for sequential and progressive pictures of 2 to 108
// megapixels, the rest room for the allocator's rounding.
constexpr size_t decoderBytes = 8 * 1024 * 1024;

// libjpeg's error manager and progress monitor: an error, or the cancel flag seen before a line
// of blocks (of each scan) or a line of the picture, goes back to where the decoding began.
// Warnings are not looked at: the rule has read the data through before.
struct Decoding
{
    jpeg_error_mgr errors;  // first: libjpeg hands back its address
    jpeg_progress_mgr progress;
    std::jmp_buf exit;
    const std::atomic<bool> *cancelled = nullptr;
};

Decoding &decodingOf(j_common_ptr info)
{
    return *reinterpret_cast<Decoding *>(info->err);
}

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(decodingOf(info).exit, 1);
}

void ignoreMessage(j_common_ptr, int) {}

bool isCancelled(const std::atomic<bool> *cancelled)
{
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

void lookAtCancel(j_common_ptr info)
{
    if (isCancelled(decodingOf(info).cancelled))
        leave(info);
}

// Decodes `bytes` into `image`, line by line, at the scale that covers a square of `side`; then
// `scaled` is the size it is to be scaled to. False on an error, or once cancelled.
bool decode(jpeg_decompress_struct &info, Decoding &decoding, const QByteArray &bytes, int side, QImage &image,
            QSize &scaled)
{
    if (setjmp(decoding.exit))
        return false;
    jpeg_create_decompress(&info);
    info.progress = &decoding.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const QSize size(int(info.image_width), int(info.image_height));
    scaled = scaledSize(size, side);
    info.scale_num = 1;
    info.scale_denom = unsigned(scaleDenominator(size, scaled));
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    if (cmyk)
        info.out_color_space = JCS_CMYK;
    else if (grey)
        info.out_color_space = JCS_GRAYSCALE;
    else
        info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_calc_output_dimensions(&info);
    const qint64 decodedBytes = qint64(info.output_width) * info.output_height * (grey ? 1 : 4);
    // The bound Qt's own reader keeps on a decoded picture (none when it is 0).
    const qint64 limitMiB = QImageReader::allocationLimit();
    if (limitMiB > 0 && decodedBytes > limitMiB * 1024 * 1024)
        return false;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height),
                   grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // The four channels of a CMYK picture, stored inverted as Adobe writes them, become a
    // colour in place.
    while (info.output_scanline < info.output_height) {
        lookAtCancel(reinterpret_cast<j_common_ptr>(&info));
        const int y = int(info.output_scanline);
        JSAMPROW row = image.scanLine(y);
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) {
            auto *pixels = reinterpret_cast<QRgb *>(row);
            for (int x = 0; x < image.width(); ++x) {
                const uchar *in = row + 4 * x;
                const int k = in[3];
                pixels[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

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
    const int denominator = scaleDenominator(size, scaled);
    const qint64 decodedPixels = qint64((size.width() + denominator - 1) / denominator)
                                 * qint64((size.height() + denominator - 1) / denominator);
    const qint64 scaledPixels = qint64(scaled.width()) * qint64(scaled.height());
    return decoderBytes + size_t(header->heldBytes) + size_t(decodedPixels + scaledPixels) * 4;
}

QImage read(const QByteArray &bytes, int side, const std::atomic<bool> *cancelled)
{
    if (!jpegrule::isWholeJpeg(bytes, cancelled))
        return {};
    jpeg_decompress_struct info{};
    Decoding decoding{};
    decoding.cancelled = cancelled;
    info.err = jpeg_std_error(&decoding.errors);
    decoding.errors.error_exit = leave;
    decoding.errors.emit_message = ignoreMessage;
    decoding.progress.progress_monitor = lookAtCancel;
    QImage image;
    QSize scaled;
    const bool decoded = decode(info, decoding, bytes, std::max(side, 1), image, scaled);
    jpeg_destroy_decompress(&info);
    if (!decoded || isCancelled(cancelled))
        return {};
    if (image.size() != scaled)
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return isCancelled(cancelled) ? QImage() : image;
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
