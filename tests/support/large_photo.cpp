#include "support/large_photo.h"

#include <QColor>
#include <QImage>
#include <QImageWriter>

namespace testsupport {

bool writeLargeColourJpeg(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    if (picture.isNull())
        return false;
    QList<QRgb> colours;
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

QByteArray jpegClaimingSize(QByteArray jpeg, int width, int height)
{
    qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));  // progressive
    if (frame < 0)
        frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));  // baseline
    if (frame < 0)
        return jpeg;
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

}  // namespace testsupport
