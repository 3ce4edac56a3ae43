// The whole-picture rule that the client and the local back-end share: a picture is taken only
// when all of its image data is there, whatever marks its bytes end with.
#include "core/utils/jpeg_rule.h"

#include "core/utils/decode_and_save_image.h"

#include "support/large_photo.h"
#include "support/table_cases.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray endMarker("\xFF\xD9", 2);

QImage drawing(int width = 480, int height = 360)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::darkCyan);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPoint(12 * i, 9 * i), 30 + i, 20 + i);
    return image;
}

QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray encoded(const char *format, bool progressive = false)
{
    return encoded(drawing(), format, progressive);
}

// A small picture (a kilobyte or two), to be given a huge size.
QByteArray tinyJpeg(bool progressive)
{
    return encoded(drawing(48, 32), "jpeg", progressive);
}

// A flat grey 48-megapixel photo (8064 x 6048), the fewest bytes such a picture takes: a
// progressive one spends about two bits on each 8 x 8 block.
QByteArray flat48Megapixels(bool progressive)
{
    QImage image(8064, 6048, QImage::Format_Grayscale8);
    image.fill(128);
    return encoded(image, "jpeg", progressive);
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator random(20261216);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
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

QByteArray claimingSize(const QByteArray &bytes, int width, int height)
{
    return testsupport::jpegClaimingSize(bytes, width, height);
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
    {"WholeWithTrailingRandomBytesAndEndMarker", [] { return jpeg() + randomBytes(4096) + endMarker; }, true},
    {"ProgressiveWithTrailingBytes", [] { return progressiveJpeg() + randomBytes(4096); }, true},
    {"CutWithoutEndMarker", [] { return firstPart(jpeg()); }, false},
    {"CutWithEndMarkerAppended", [] { return firstPart(jpeg()) + endMarker; }, false},
    {"ProgressiveCutWithEndMarkerAppended", [] { return firstPart(progressiveJpeg()) + endMarker; }, false},
    {"WithoutItsEndMarker", [] { return jpeg().chopped(2); }, false},
    // Cut, padded out to look whole, then given an end marker.
    {"CutPaddedWithZeros", [] { return firstPart(jpeg()) + QByteArray(jpeg().size(), '\0') + endMarker; }, false},
    {"CutPaddedWithRandomBytes", [] { return firstPart(jpeg()) + randomBytes(jpeg().size()) + endMarker; }, false},
    {"ProgressiveCutPaddedWithZeros",
     [] { return firstPart(progressiveJpeg()) + QByteArray(progressiveJpeg().size(), '\0') + endMarker; }, false},
    {"ProgressiveCutPaddedWithRandomBytes",
     [] { return firstPart(progressiveJpeg()) + randomBytes(progressiveJpeg().size()) + endMarker; }, false},
    // A 48-megapixel photo, however flat: the progressive one takes about twice the fewest bytes
    // the rule asks of its size (the baseline one six times).
    {"Flat48Megapixels", [] { return flat48Megapixels(false); }, true},
    {"FlatProgressive48Megapixels", [] { return flat48Megapixels(true); }, true},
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

// This process's peak resident memory, in bytes; `reset` first brings the peak down to what is
// resident now.
qint64 residentPeak(bool reset)
{
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return -1;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return -1;
}

// A small file that claims a picture its bytes cannot hold, or more pixels than are accepted.
struct Claim
{
    const char *name;
    bool progressive;
    int width;
    int height;
};

const Claim claims[] = {
    {"Progressive13000x13000", true, 13000, 13000},
    {"Progressive65500x65500", true, 65500, 65500},
    {"Baseline65500x65500", false, 65500, 65500},
    {"Baseline65500x2000", false, 65500, 2000},
};

class JpegClaimTest : public testing::TestWithParam<Claim>
{};

// Refused from its header, before any of its image data is decoded, and so with little memory
// (a progressive picture's decoding takes about 3 bytes a pixel before it reads any data).
TEST_P(JpegClaimTest, IsRefusedBeforeItsDataIsDecoded)
{
    const Claim &c = GetParam();
    const QByteArray bytes = claimingSize(tinyJpeg(c.progressive), c.width, c.height);
    ASSERT_LT(bytes.size(), 4096);
    const qint64 before = residentPeak(true);
    ASSERT_GT(before, 0) << "the peak memory cannot be read";
    EXPECT_FALSE(jpegrule::isWholeJpeg(bytes));
    EXPECT_LT(residentPeak(false) - before, 16 * 1024 * 1024);
    EXPECT_EQ(jpegrule::check(bytes), jpegrule::Verdict::implausible);
}

INSTANTIATE_TEST_SUITE_P(Claims, JpegClaimTest, testing::ValuesIn(claims), testsupport::CaseName());

// As large as a picture may be: its header alone does not refuse it.
TEST(JpegRule, TakesTheLargestSizeTheClientDecodesFromEnoughBytes)
{
    // 43,960 x 43,960 pixels: the client decodes it at an eighth of its size, and not a picture
    // one line of blocks taller.
    EXPECT_TRUE(decodedSizeWithinLimit(QSize(43960, 43960)).isValid());
    EXPECT_FALSE(decodedSizeWithinLimit(QSize(43960, 43966)).isValid());
    const QByteArray largest = claimingSize(tinyJpeg(false), 43960, 43960);
    const qint64 pixels = qint64(43960) * 43960;
    ASSERT_LE(pixels, jpegrule::maxPixels);
    // Its header with too few bytes behind it, then with enough (which are no image data).
    EXPECT_EQ(jpegrule::check(largest), jpegrule::Verdict::implausible);
    const QByteArray padded = largest + QByteArray(pixels / jpegrule::maxPixelsPerByte, '\0');
    EXPECT_EQ(jpegrule::check(padded), jpegrule::Verdict::brokenData);
    // A picture one line of blocks taller is refused whatever follows.
    EXPECT_EQ(jpegrule::check(claimingSize(padded, 43960, 43966)), jpegrule::Verdict::implausible);
}

}  // namespace
