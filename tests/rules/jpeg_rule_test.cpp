// The whole-picture rule that the client and the local back-end share: a picture is taken only
// when all of its image data is there, whatever marks its bytes end with.
#include "rules/jpeg_rule.h"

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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include <jpeglib.h>

namespace jpegrule {

// Verdicts by name in the failures' messages.
void PrintTo(Verdict verdict, std::ostream *out)
{
    constexpr const char *names[] = {"whole",     "notJpeg",    "implausible", "unsupported",
                                     "tooCostly", "brokenData", "cancelled"};
    *out << names[static_cast<int>(verdict)];
}

}  // namespace jpegrule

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
    // Its header with too few bytes of image data, then with enough (zeros, which decode as data
    // until they run out well before its last line); bytes after its end marker count for nothing.
    EXPECT_EQ(jpegrule::check(largest), jpegrule::Verdict::implausible);
    const QByteArray zeros(pixels / jpegrule::maxPixelsPerByte, '\0');
    EXPECT_EQ(jpegrule::check(largest + zeros), jpegrule::Verdict::implausible);
    const QByteArray padded = largest.chopped(2) + zeros + endMarker;
    EXPECT_EQ(jpegrule::check(padded), jpegrule::Verdict::brokenData);
    // A picture one line of blocks taller is refused whatever follows.
    EXPECT_EQ(jpegrule::check(claimingSize(padded, 43960, 43966)), jpegrule::Verdict::implausible);
}

// How a picture is coded with libjpeg itself: Qt's writer makes neither arithmetic-coded pictures
// nor a chosen chroma subsampling.
struct Coding
{
    int width;
    int height;
    bool colour = true;
    int lumaWidthFactor = 2;  // with lumaHeightFactor, 2 x 2 for 4:2:0, 2 x 1 for 4:2:2, 1 x 1 for 4:4:4
    int lumaHeightFactor = 2;
    bool progressive = false;
    bool arithmetic = false;
    const jpeg_scan_info *scans = nullptr;  // libjpeg's own progression when not given
    int scanCount = 0;
    bool flat = false;  // a grey picture, else a photo
};

// A line of a photo-like picture, made line by line so that a large one is never held whole:
// regions shaded apart in each colour with edges between them, and a grain that takes about the
// bytes a camera's noise does. Cheap to make even without optimisation.
void photoLine(int y, int width, int components, unsigned char *line)
{
    static const std::vector<unsigned char> grain = [] {
        std::vector<unsigned char> values(8192);
        QRandomGenerator random(20261216);
        for (unsigned char &value : values)
            value = static_cast<unsigned char>(random.bounded(14));
        return values;
    }();
    const unsigned char *noise = grain.data();
    const int rowShade = y / 53;
    const int band = (y / 173) % 3;
    const int samples = width * components;
    for (int at = 0; at < samples; ++at) {
        const int x = at / components;
        const int c = at - x * components;
        const int value = 60 + (x / (89 + 8 * c) + rowShade) % 120 + ((x / 211 + band) % 3) * 20
                          + noise[(at + y * 7) & 8191];
        line[at] = static_cast<unsigned char>(value > 255 ? 255 : value);
    }
}

QByteArray libjpegEncoded(const Coding &coding)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = JDIMENSION(coding.width);
    info.image_height = JDIMENSION(coding.height);
    info.input_components = coding.colour ? 3 : 1;
    info.in_color_space = coding.colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (coding.colour) {
        info.comp_info[0].h_samp_factor = coding.lumaWidthFactor;
        info.comp_info[0].v_samp_factor = coding.lumaHeightFactor;
    }
    info.arith_code = coding.arithmetic ? TRUE : FALSE;
    if (coding.scans) {
        info.scan_info = coding.scans;
        info.num_scans = coding.scanCount;
    } else if (coding.progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> line(size_t(coding.width) * size_t(info.input_components), 128);
    JSAMPROW rows[] = {line.data()};
    while (info.next_scanline < info.image_height) {
        if (!coding.flat)
            photoLine(int(info.next_scanline), coding.width, info.input_components, line.data());
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    std::free(output);
    return bytes;
}

// The segments of a JPEG picture up to its first scan, walked from its start marker: where the
// segment of that marker begins, or -1.
qsizetype segmentOf(const QByteArray &jpeg, const std::function<bool(unsigned char)> &isWanted)
{
    qsizetype at = 2;
    while (at + 3 < jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const auto marker = uchar(jpeg[at + 1]);
        if (isWanted(marker))
            return at;
        if (marker == 0xDA)
            return -1;
        at += 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]));
    }
    return -1;
}

// The picture with its frame header, of whatever coding, claiming another size.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = segmentOf(jpeg, [](unsigned char marker) {
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    });
    if (frame < 0)
        return {};
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

// The picture grown to `total` bytes with segments of that marker (comments or application data)
// after its start marker.
QByteArray paddedWith(const QByteArray &jpeg, unsigned char marker, qsizetype total)
{
    QByteArray padding;
    while (jpeg.size() + padding.size() + 4 <= total) {
        const qsizetype length = std::min<qsizetype>(65535, total - jpeg.size() - padding.size() - 2);
        padding += char(0xFF);
        padding += char(marker);
        padding += char(length >> 8);
        padding += char(length & 0xFF);
        padding += QByteArray(length - 2, 'k');
    }
    return jpeg.left(2) + padding + jpeg.mid(2);
}

// A small real picture whose frame header claims a large size, padded out with segments that
// hold no image data to the bytes its size asks, as a file made to pass the rule's floor.
struct Craft
{
    const char *name;
    Coding coding;
    int width;
    int height;
    unsigned char padding;
    qsizetype bytes;
    jpegrule::Verdict verdict;
};

constexpr unsigned char comments = 0xFE;
constexpr unsigned char exifData = 0xE1;
constexpr qsizetype kilobyte = 1024;

const Craft crafts[] = {
    // libjpeg completes their scans with zeros, however little data they have.
    {"ArithmeticProgressive13000x13000",
     {64, 64, true, 2, 2, true, true},
     13000,
     13000,
     comments,
     330 * kilobyte,
     jpegrule::Verdict::unsupported},
    {"ArithmeticProgressive43900x43900",
     {64, 64, true, 2, 2, true, true},
     43900,
     43900,
     comments,
     3800 * kilobyte,
     jpegrule::Verdict::unsupported},
    {"ArithmeticSequential43900x43900",
     {64, 64, false, 1, 1, false, true},
     43900,
     43900,
     comments,
     3800 * kilobyte,
     jpegrule::Verdict::unsupported},
    // Huffman-coded, with too little image data for their size.
    {"Progressive13000x13000",
     {64, 64, true, 2, 2, true},
     13000,
     13000,
     comments,
     330 * kilobyte,
     jpegrule::Verdict::implausible},
    {"Sequential43900x43900",
     {64, 64, true, 2, 2, false},
     43900,
     43900,
     exifData,
     3800 * kilobyte,
     jpegrule::Verdict::implausible},
    // Enough image data for its size (a noisy 1024 x 1024 photo without subsampling), but held
    // whole while it is read it would take 384 MB.
    {"ProgressiveWithoutSubsampling8000x8000",
     {1024, 1024, true, 1, 1, true},
     8000,
     8000,
     comments,
     0,
     jpegrule::Verdict::tooCostly},
};

class JpegCraftTest : public testing::TestWithParam<Craft>
{};

// Refused from its header, before any memory is taken for its image data.
TEST_P(JpegCraftTest, IsRefusedFromItsHeaderWithLittleMemory)
{
    const Craft &c = GetParam();
    const QByteArray real = libjpegEncoded(c.coding);
    const QByteArray bytes = paddedWith(withFrameSize(real, c.width, c.height), c.padding, c.bytes);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_GE(bytes.size(), c.bytes);
    const qint64 before = residentPeak(true);
    ASSERT_GT(before, 0) << "the peak memory cannot be read";
    EXPECT_EQ(jpegrule::check(bytes), c.verdict);
    EXPECT_LT(residentPeak(false) - before, 16 * 1024 * 1024);
    // The same picture at its own size is whole.
    EXPECT_EQ(jpegrule::check(real), c.coding.arithmetic ? jpegrule::Verdict::unsupported : jpegrule::Verdict::whole);
}

INSTANTIATE_TEST_SUITE_P(Crafts, JpegCraftTest, testing::ValuesIn(crafts), testsupport::CaseName());

// A grey progressive picture of 2048 x 2048 pixels (65,536 blocks): its DC, then its AC
// coefficients, a scan that a file may repeat without any warning from libjpeg.
const jpeg_scan_info dcThenAc[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};

QByteArray repeatingItsLastScan(const QByteArray &jpeg, int times)
{
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    return jpeg.chopped(2) + scan.repeated(times) + endMarker;
}

// Each scan reads every block of its components again: past the bound, the rest is not read.
TEST(JpegRule, RefusesScansThatReadMoreBlocksThanTheBound)
{
    const QByteArray picture = libjpegEncoded({2048, 2048, false, 1, 1, true, false, dcThenAc, 2, true});
    ASSERT_EQ(jpegrule::check(picture), jpegrule::Verdict::whole);
    const qint64 blocks = 256 * 256;
    const int scansWithinBound = int(jpegrule::maxBlockReads / blocks);
    EXPECT_EQ(jpegrule::check(repeatingItsLastScan(picture, scansWithinBound - 2)), jpegrule::Verdict::whole);
    // One scan more: a few kilobytes.
    const QByteArray repeated = repeatingItsLastScan(picture, scansWithinBound - 1);
    EXPECT_LT(repeated.size(), 16 * kilobyte);
    EXPECT_EQ(jpegrule::check(repeated), jpegrule::Verdict::tooCostly);
}

// 48-megapixel photos as cameras, phones and editors write them, each made once by its own test
// program: all taken.
struct Photo
{
    const char *name;
    Coding coding;
};

const Photo photos[] = {
    // A camera's: sequential, 4:2:2.
    {"Baseline422", {8000, 6000, true, 2, 1, false}},
    // A phone's, made progressive by an editor: 4:2:0.
    {"Progressive420", {8000, 6000, true, 2, 2, true}},
    // Without chroma subsampling, the most a 48-megapixel photo holds while it is read (279 MiB).
    {"Progressive444", {8064, 6048, true, 1, 1, true}},
};

class JpegPhotoTest : public testing::TestWithParam<Photo>
{};

TEST_P(JpegPhotoTest, IsTaken)
{
    const QByteArray bytes = libjpegEncoded(GetParam().coding);
    // The bytes of a photo of that size.
    EXPECT_GT(bytes.size(), 4 * 1024 * kilobyte);
    EXPECT_EQ(jpegrule::check(bytes), jpegrule::Verdict::whole);
}

INSTANTIATE_TEST_SUITE_P(Photos, JpegPhotoTest, testing::ValuesIn(photos), testsupport::CaseName());

}  // namespace
