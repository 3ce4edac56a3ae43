// The whole-picture rule that the client and the local back-end share: a picture is taken only
// when all of its image data is there, whatever marks its bytes end with.
#include "core/utils/jpeg_rule.h"

#include "support/table_cases.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray endMarker("\xFF\xD9", 2);

QImage drawing()
{
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 360);
    gradient.setColorAt(0, Qt::darkCyan);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPoint(12 * i, 9 * i), 30 + i, 20 + i);
    return image;
}

QByteArray encoded(const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(drawing());
    return bytes;
}

const QByteArray &jpeg()
{
    static const QByteArray bytes = encoded("jpeg");
    return bytes;
}

const QByteArray &progressiveJpeg()
{
    static const QByteArray bytes = encoded("jpeg", true);
    return bytes;
}

QByteArray firstPart(const QByteArray &bytes)
{
    return bytes.left(bytes.size() * 6 / 10);
}

// The picture with the width and height of its frame header replaced.
QByteArray claimingSize(QByteArray bytes, int width, int height)
{
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC2", 2));  // progressive
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

struct Picture
{
    const char *name;
    std::function<QByteArray()> bytes;
    bool whole;
};

const Picture pictures[] = {
    {"Whole", [] { return jpeg(); }, true},
    {"WholeProgressive", [] { return progressiveJpeg(); }, true},
    // What follows the end marker is not read (a picker may pad the file).
    {"WholeWithTrailingBytes", [] { return jpeg() + QByteArray(4096, '\0'); }, true},
    {"CutWithoutEndMarker", [] { return firstPart(jpeg()); }, false},
    {"CutWithEndMarkerAppended", [] { return firstPart(jpeg()) + endMarker; }, false},
    {"ProgressiveCutWithEndMarkerAppended", [] { return firstPart(progressiveJpeg()) + endMarker; }, false},
    {"WithoutItsEndMarker", [] { return jpeg().chopped(2); }, false},
    // Refused before the gigabytes its size would take are allocated.
    {"ProgressiveClaiming65000x65000", [] { return claimingSize(progressiveJpeg(), 65000, 65000); }, false},
    {"HeaderOnly", [] { return jpeg().left(jpeg().indexOf(QByteArray("\xFF\xDA", 2))) + endMarker; }, false},
    // The marks of a JPEG at both ends, and nothing of one between them.
    {"FakeMagicBytes", [] { return QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(4000, 'k') + endMarker; }, false},
    {"Png", [] { return encoded("png"); }, false},
    {"Empty", [] { return QByteArray(); }, false},
};

class JpegRuleTest : public testing::TestWithParam<Picture>
{};

TEST_P(JpegRuleTest, TakesOnlyPicturesWhoseImageDataIsAllThere)
{
    const QByteArray bytes = GetParam().bytes();
    EXPECT_EQ(jpegrule::isWholeJpeg(bytes), GetParam().whole) << bytes.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Pictures, JpegRuleTest, testing::ValuesIn(pictures), testsupport::CaseName());

}  // namespace
