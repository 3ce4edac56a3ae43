/*
 * Tests decodeAndSaveImage, run through runOnWorker, which decodes a chosen picture and re-encodes
 * it as a JPEG under one fixed name in a scratch folder. Inputs are drawn and saved into one
 * temporary folder, and the output goes to a second one. The checks read the output's quantisation
 * table to confirm its quality, confirm that a second run replaces the same file, and confirm that
 * non-JPEG, truncated or missing inputs throw FileError. They also confirm that very large photos
 * come back scaled within Qt's allocation limit, in proportion and in colour, and they check
 * decodedSizeWithinLimit directly.
 */
#include "core/utils/decode_and_save_image.h"

#include "core/utils/atomic_file.h"
#include "core/utils/worker.h"
#include "support/large_photo.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::runTask;

namespace {
// A gradient with an ellipse gives the encoded picture colour and edges instead of a flat fill.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::darkCyan);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.drawEllipse(image.rect().adjusted(10, 10, -10, -10));
    return image;
}

void save(const QImage &image, const QString &path, const char *format)
{
    QImageWriter writer(path, format);
    writer.setQuality(95);
    ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
}

// The first two entries (zig-zag order) of the first quantisation table of a JPEG file.
std::pair<int, int> firstQuantisationValues(const QByteArray &jpeg)
{
    qsizetype i = 2;  // after the start-of-image marker
    // Walks the marker segments while each one starts with 0xFF. The two bytes after the marker
    // give a length that counts itself but not the marker, so the next segment starts 2 + length
    // further on. At the first DQT (0xDB) segment, byte i+4 holds precision and table id, and i+5
    // and i+6 hold the first two values. Running out of bytes, or reaching a byte that is not
    // 0xFF, gives {-1, -1}.
    while (i + 4 < jpeg.size() && quint8(jpeg[i]) == 0xFF) {
        const quint8 marker = quint8(jpeg[i + 1]);
        const int length = (quint8(jpeg[i + 2]) << 8) | quint8(jpeg[i + 3]);
        if (marker == 0xDB)
            return {quint8(jpeg[i + 5]), quint8(jpeg[i + 6])};
        i += 2 + length;
    }
    return {-1, -1};
}
}  // namespace

class DecodeAndSaveImageTest : public ::testing::Test
{
protected:
    // Inputs are placed here; the output goes to m_scratch.
    QString path(const char *name) const { return m_chosen.path() + QLatin1Char('/') + QLatin1StringView(name); }
    QString reencode(const QString &file)
    {
        // Runs the decode on the worker and waits for it; the returned value is the path of the
        // scratch file it wrote.
        return runTask(runOnWorker(&decodeAndSaveImage, DecodeAndSaveParams{file, m_scratch.path()}));
    }

    QTemporaryDir m_chosen;
    QTemporaryDir m_scratch;
};

TEST_F(DecodeAndSaveImageTest, ReencodesAsJpegAtQuality25IntoTheScratchFile)
{
    save(picture(640, 480), path("photo.jpg"), "jpeg");

    const QString scratch = reencode(path("photo.jpg"));

    // The output takes this fixed name inside the scratch folder, whatever the input was called.
    EXPECT_EQ(scratch, m_scratch.path() + QStringLiteral("/kavro_file_upload.jpg"));
    const QByteArray bytes = AtomicFile::readNow(scratch);
    // Standard luminance table (16, 11, ...) scaled by 5000 / 25 = 200 %.
    EXPECT_EQ(firstQuantisationValues(bytes), std::make_pair(32, 22));
    QImageReader reader(scratch, "jpeg");
    EXPECT_EQ(reader.size(), QSize(640, 480));
}

TEST_F(DecodeAndSaveImageTest, SecondRunReplacesTheOneScratchFile)
{
    save(picture(64, 48), path("first.jpg"), "jpeg");
    save(picture(32, 24), path("second.jpeg"), "jpeg");

    reencode(path("first.jpg"));
    const QString scratch = reencode(path("second.jpeg"));

    EXPECT_EQ(QImageReader(scratch).size(), QSize(32, 24));
    // Only one file remains, so the second run overwrote the first output instead of adding a file
    // beside it.
    EXPECT_EQ(QDir(m_scratch.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kavro_file_upload.jpg")});
}

TEST_F(DecodeAndSaveImageTest, ContentThatIsNotJpegOrMissingFailsOnTheWorker)
{
    save(picture(20, 20), path("disguised.jpg"), "png");
    // 15 bytes: a JPEG start-of-image and APP0 marker followed by text, so the header breaks off
    // at once.
    AtomicFile::writeNow(path("garbage.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 15));
    // A whole picture cut short in its image data: Qt alone would decode it, partly grey.
    save(picture(400, 300), path("whole.jpg"), "jpeg");
    const QByteArray whole = AtomicFile::readNow(path("whole.jpg"));
    // Keeping 60 % of the bytes puts the cut inside the image data. The next two files drop only
    // the 2-byte end marker, or cut and then append one, so a trailing FF D9 alone cannot make a
    // cut file pass.
    AtomicFile::writeNow(path("cut.jpg"), whole.left(whole.size() * 6 / 10));
    AtomicFile::writeNow(path("cut-before-end.jpg"), whole.left(whole.size() - 2));
    AtomicFile::writeNow(path("cut-then-end.jpg"), whole.left(whole.size() * 6 / 10) + QByteArray("\xFF\xD9", 2));
    const std::vector<std::pair<const char *, QString>> cases{
        {"PNG named like a JPEG", path("disguised.jpg")},
        {"truncated JPEG header", path("garbage.jpg")},
        {"JPEG cut in its image data", path("cut.jpg")},
        {"JPEG without its end marker", path("cut-before-end.jpg")},
        {"JPEG cut in its image data, then given an end marker", path("cut-then-end.jpg")},
        {"missing file", path("missing.jpg")},
    };
    for (const auto &[what, file] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(reencode(file), FileError);
    }
}

TEST_F(DecodeAndSaveImageTest, PicturesOfLargeCamerasAreDecodedScaledWithinTheLimit)
{
    // allocationLimit is in megabytes; it is converted to bytes to compare against width × height
    // × 4, the size of a 32-bit decoded image.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    struct Case
    {
        const char *what;
        QSize size;
    };
    const std::vector<Case> cases{
        {"48 megapixels", QSize(8064, 6048)},
        {"108 megapixels", QSize(12000, 9000)},
        {"a tall one", QSize(6000, 10000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path("camera.jpg");
        ASSERT_TRUE(testsupport::writeLargeColourJpeg(file, c.size.width(), c.size.height()));
        // Beyond what Qt decodes whole.
        EXPECT_TRUE(QImageReader(file, "jpeg").read().isNull());

        const QString scratch = reencode(file);

        QImageReader reader(scratch, "jpeg");
        const QSize sent = reader.size();
        // The output must fit the limit at 4 bytes a pixel, yet keep at least a quarter of the
        // input's pixels.
        EXPECT_LE(qint64(sent.width()) * sent.height() * 4, limitBytes);
        // At least a quarter of the pixels stay, in the same proportions.
        EXPECT_GE(qint64(sent.width()) * sent.height() * 4, qint64(c.size.width()) * c.size.height());
        EXPECT_NEAR(double(sent.width()) / sent.height(), double(c.size.width()) / c.size.height(), 0.01);
        const QImage decoded = reader.read();
        ASSERT_FALSE(decoded.isNull());
        // Still in colour.
        const QColor corner = decoded.pixelColor(10, 10);
        // A saturation above 100 at the corner shows that the scaled decode kept its colour
        // instead of turning grey.
        EXPECT_GT(corner.hsvSaturation(), 100);
    }
}

TEST(DecodedSizeWithinLimit, PicturesWithinTheLimitAreDecodedWhole)
{
    // An invalid size means no scaling is needed: 12 megapixels fit, and an empty size gives no
    // scaling either.
    EXPECT_FALSE(decodedSizeWithinLimit(QSize(4000, 3000)).isValid());
    EXPECT_FALSE(decodedSizeWithinLimit(QSize()).isValid());
    // 48 megapixels under a limit of 128 MB: three quarters of each side.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(128);
    // 8000 × 6000 × 4 = 192,000,000 bytes exceeds the 134,217,728 bytes of 128 MB. Seven eighths
    // of each side would still need 147,000,000 bytes, while three quarters gives 6000 × 4500 × 4
    // = 108,000,000, which fits.
    EXPECT_EQ(decodedSizeWithinLimit(QSize(8000, 6000)), QSize(6000, 4500));
    // Restores the process-wide limit so that later tests see the value they started with.
    QImageReader::setAllocationLimit(limit);
}
