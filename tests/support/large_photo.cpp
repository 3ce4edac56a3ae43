/*
 * Builds JPEG inputs for the photo tests. It writes a huge colour picture straight to a file and
 * makes a realistic phone photo in memory. It also makes a progressive picture that is slow to
 * check because its last scan is repeated, and a copy of a JPEG whose frame header claims another
 * size. The first two go through Qt's image writer. The slow one is encoded with libjpeg directly,
 * so that its scan script can be chosen.
 */
#include "support/large_photo.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace testsupport {

bool writeLargeColourJpeg(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    if (picture.isNull())
        return false;
    QList<QRgb> colours;
    // Sixteen hues 22 degrees apart (0 to 330), with values rising from 90 to 240, so neighbouring
    // squares differ plainly.
    for (int i = 0; i < 16; ++i)
        colours.append(QColor::fromHsv(i * 22, 200, 90 + i * 10).rgb());
    picture.setColorTable(colours);
    // Squares of 256 pixels: cheap to encode, and plainly in colour.
    for (int y = 0; y < height; ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = uchar(((x >> 8) + (y >> 8)) % 16);
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(80);
    return writer.write(picture);
}

QByteArray phonePhoto(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    if (picture.isNull())
        return {};
    // Regions shaded apart, with a grain from a cheap generator of its own (the same bytes each run).
    quint32 grain = 20261217;
    for (int y = 0; y < height; ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Advanced once per channel; its top four bits (grain >> 28, 0 to 15) add the
                // noise.
                grain = grain * 1664525u + 1013904223u;
                // Channels use column widths of 97, 106 and 115, which shifts their bands apart;
                // the sum is at most 50 + 109 + 50 + 15 = 224.
                const int value = 50 + (x / (97 + 9 * c) + y / 61) % 110 + ((x / 233 + y / 181) % 3) * 25
                                  + int(grain >> 28);
                line[3 * x + c] = uchar(std::min(value, 255));
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    // An empty array on failure, as for a picture that could not be allocated.
    return writer.write(picture) ? bytes : QByteArray();
}

QByteArray slowToCheckJpeg(int repeats)
{
    constexpr int side = 2048;
    // Its DC coefficients, then all its AC ones: a scan a file may repeat without any warning
    // from libjpeg.
    static const jpeg_scan_info scans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg's standard error manager ends the process on a fatal error instead of returning.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    // libjpeg allocates the output buffer with malloc and reports it through these two; it is
    // freed once copied into the QByteArray.
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = side;
    info.image_height = side;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // Set after jpeg_set_defaults, which clears scan_info, so this two-scan script replaces the
    // default one.
    info.scan_info = scans;
    info.num_scans = 2;
    jpeg_start_compress(&info, TRUE);
    // Every pixel is mid-grey (128), and the same row is fed for all 2048 lines.
    std::vector<unsigned char> line(side, 128);
    JSAMPROW rows[] = {line.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray picture(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    std::free(output);
    const QByteArray endMarker("\xFF\xD9", 2);
    // The last start-of-scan marker (FF DA) begins the AC scan. The slice runs from it up to, but
    // not including, the two end-of-image bytes, so it holds that scan's header and data.
    const qsizetype last = picture.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const QByteArray scan = picture.mid(last, picture.size() - 2 - last);
    // The picture without its end marker, then `repeats` copies of that scan, then the end marker:
    // for repeats = 3 the file holds the DC scan and four AC scans.
    return picture.chopped(2) + scan.repeated(repeats) + endMarker;
}

QByteArray jpegClaimingSize(QByteArray jpeg, int width, int height)
{
    // The progressive marker is tried first; a file with neither marker comes back unchanged.
    qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));  // progressive
    if (frame < 0)
        frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));  // baseline
    if (frame < 0)
        return jpeg;
    // After the marker come a two-byte length and a one-byte precision, so height sits at offsets
    // 5–6 and width at 7–8, big-endian: a width of 8000 becomes 0x1F, 0x40. Only the low 16 bits
    // of each value fit.
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

}  // namespace testsupport
