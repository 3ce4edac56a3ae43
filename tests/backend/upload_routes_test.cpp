// The two picture uploads, a note's photo and the profile picture: only pictures that decode
// whole are kept (large ones decoded scaled), a note photo's preview is a picture or an error,
// and a body that is no readable multipart upload is answered like every other 400.
#include "backend/raw_client.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/large_photo.h"
#include "support/table_cases.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using backendtest::multipartBody;
using backendtest::RawAnswer;
using backendtest::RawClient;

namespace {

constexpr qint64 questionId = 1001;
const std::string notePhotoPath = "/notes/1001/attachments";
const std::string profilePicturePath = "/profile/uploadpicture";
const QString demo = QString::fromLatin1(sample::demoEmail);

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QImage drawing(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0x03, 0x73, 0x8C));
    gradient.setColorAt(1, QColor(0xF8, 0xF8, 0xF9));
    painter.fillRect(image.rect(), gradient);
    return image;
}

const QByteArray &smallJpeg()
{
    static const QByteArray bytes = encoded(drawing(640, 480, QImage::Format_RGB32), "jpeg");
    return bytes;
}

// 10,000 x 10,000 pixels: past what Qt decodes at full size. Grey, so that making it here
// takes 100 MB and not 400.
const QByteArray &largeJpeg()
{
    static const QByteArray bytes = encoded(drawing(10000, 10000, QImage::Format_Grayscale8), "jpeg");
    return bytes;
}

// Cut short in its image data, padded out (zeros or random bytes, more than the rest of its data
// needs), then given an end marker: libjpeg reads the padding as data, warns of the bytes left
// over, and Qt decodes it.
QByteArray cutAndPadded(bool randomPadding)
{
    const QByteArray &whole = smallJpeg();
    QByteArray padding(512 * 1024, '\0');
    if (randomPadding) {
        QRandomGenerator random(20261216);
        for (char &byte : padding)
            byte = char(random.bounded(256));
    }
    return whole.left(whole.size() * 6 / 10) + padding + "\xFF\xD9";
}

// 2 KB that claim 13,000 x 13,000 pixels: decoding it would take half a gigabyte.
QByteArray tinyClaimingHugeSize()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(drawing(48, 32, QImage::Format_RGB32));
    return testsupport::jpegClaimingSize(bytes, 13000, 13000);
}

QSize sizeOf(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QImageReader reader(&buffer);
    return reader.size();
}

struct Picture
{
    const char *name;
    std::function<QByteArray()> bytes;
    bool accepted;
};

const Picture pictures[] = {
    {"WholeJpeg", [] { return smallJpeg(); }, true},
    {"Jpeg10000x10000", [] { return largeJpeg(); }, true},
    {"CutJpeg", [] { return smallJpeg().left(smallJpeg().size() / 2); }, false},
    // Cut short in its image data, then given an end marker: Qt alone decodes it, partly grey.
    {"CutJpegWithEndMarker", [] { return smallJpeg().left(smallJpeg().size() * 6 / 10) + "\xFF\xD9"; }, false},
    {"CutJpegPaddedWithZeros", [] { return cutAndPadded(false); }, false},
    {"CutJpegPaddedWithRandomBytes", [] { return cutAndPadded(true); }, false},
    // What follows the end marker is not read.
    {"WholeJpegWithTrailingBytes", [] { return smallJpeg() + QByteArray(3000, '\x5A') + "\xFF\xD9"; }, true},
    {"TinyJpegClaiming13000x13000", [] { return tinyClaimingHugeSize(); }, false},
    // The marks of a JPEG at both ends, and nothing of one between them.
    {"FakeMagicBytes", [] { return QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(4000, 'k') + QByteArray("\xFF\xD9"); },
     false},
    {"Png", [] { return encoded(drawing(64, 64, QImage::Format_ARGB32), "png"); }, false},
};

struct Upload
{
    const char *name;
    std::string path;
};

const Upload uploads[] = {{"NotePhoto", notePhotoPath}, {"ProfilePicture", profilePicturePath}};

// One case of a table for one of the uploads, named after both.
template<typename Item>
struct UploadCase
{
    std::string name;
    Upload upload;
    Item item;
};

template<typename Item, size_t count>
std::vector<UploadCase<Item>> forEachUpload(const Item (&items)[count])
{
    std::vector<UploadCase<Item>> cases;
    for (const Upload &upload : uploads) {
        for (const Item &item : items)
            cases.push_back({std::string(upload.name) + item.name, upload, item});
    }
    return cases;
}

// A body the upload cannot read, with its content type.
struct Malformed
{
    const char *name;
    std::string contentType;
    std::function<std::string()> body;
};

const Malformed malformedBodies[] = {
    {"NoBoundary", "multipart/form-data", [] { return multipartBody(smallJpeg()); }},
    {"NotMultipart", "application/json; charset=utf-8", [] { return std::string(R"({"fileData":"x"})"); }},
    {"ThousandsOfParts", "multipart/form-data; boundary=frontiere-kavro",
     [] {
         std::string body;
         for (int i = 0; i < 3000; ++i)
             body += "--frontiere-kavro\r\nContent-Disposition: form-data; name=\"champ" + std::to_string(i)
                     + "\"\r\n\r\nx\r\n";
         return body + multipartBody(smallJpeg());
     }},
};

}  // namespace

class UploadTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        token = backend().signIn(demo);
        pictureBefore = profilePicture(false).body;
    }

    RawAnswer send(const std::string &method, const std::string &path, const std::string &body = {},
                   const std::string &contentType = {})
    {
        return client.send(method, path,
                           {{"Authorization", "Bearer " + token.toStdString()},
                            {"X-Key", backendtest::xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}},
                           body, contentType);
    }
    RawAnswer upload(const std::string &path, const QByteArray &file)
    {
        return send("POST", path, multipartBody(file), backendtest::multipartType);
    }
    RawAnswer profilePicture(bool logo)
    {
        return client.send("GET", std::string("/profile/profilepicture?logo=") + (logo ? "true" : "false"),
                           {{"Authorization", "Bearer " + token.toStdString()}});
    }

    // Nothing of a refused upload was kept.
    void expectNothingStored(const Upload &upload)
    {
        if (upload.path == notePhotoPath)
            EXPECT_TRUE(questiontools::photoIds(backend(), demo, questionId).isEmpty());
        else
            EXPECT_TRUE(profilePicture(false).body == pictureBefore) << "the profile picture changed";
    }

    RawClient client{backend().port()};
    QString token;
    std::string pictureBefore;
};

class PictureUploadTest : public UploadTest, public testing::WithParamInterface<UploadCase<Picture>>
{};

TEST_P(PictureUploadTest, KeepsOnlyPicturesThatDecodeWhole)
{
    const UploadCase<Picture> &c = GetParam();
    const QByteArray file = c.item.bytes();
    ASSERT_LT(file.size(), 10 * 1024 * 1024);
    const RawAnswer answer = upload(c.upload.path, file);
    if (!c.item.accepted) {
        EXPECT_EQ(answer.status, 400) << answer.body;
        EXPECT_EQ(answer.errorKey(), "file_type_not_supported");
        expectNothingStored(c.upload);
        return;
    }
    ASSERT_EQ(answer.status, 200) << answer.body;
    if (c.upload.path == notePhotoPath) {
        const QList<qint64> ids = questiontools::photoIds(backend(), demo, questionId);
        ASSERT_EQ(ids.size(), 1);
        EXPECT_EQ(answer.body, std::to_string(ids.first()));
        const std::string photoPath = "/notes/attachments/" + std::to_string(ids.first());
        EXPECT_TRUE(QByteArray::fromStdString(send("GET", photoPath).body) == file);
        const RawAnswer preview = send("GET", photoPath + "/preview");
        EXPECT_EQ(preview.status, 200);
        EXPECT_EQ(preview.contentType, "image/jpeg");
        const QSize previewSize = sizeOf(QByteArray::fromStdString(preview.body));
        EXPECT_TRUE(previewSize.isValid() && previewSize.width() <= 1000 && previewSize.height() <= 1000)
            << preview.body.size();
    } else {
        const RawAnswer full = profilePicture(false);
        EXPECT_TRUE(QByteArray::fromStdString(full.body) == file);
        EXPECT_EQ(full.contentType, "image/jpeg");
        // The menu's avatar covers 96 x 96.
        const QSize logo = sizeOf(QByteArray::fromStdString(profilePicture(true).body));
        EXPECT_EQ(std::min(logo.width(), logo.height()), 96) << logo.width() << "x" << logo.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Uploads, PictureUploadTest, testing::ValuesIn(forEachUpload(pictures)),
                         testsupport::CaseName());

class MalformedUploadTest : public UploadTest, public testing::WithParamInterface<UploadCase<Malformed>>
{};

TEST_P(MalformedUploadTest, IsAnsweredLikeEveryOtherBadRequest)
{
    const UploadCase<Malformed> &c = GetParam();
    const RawAnswer answer = send("POST", c.upload.path, c.item.body(), c.item.contentType);
    EXPECT_EQ(answer.status, 400) << answer.body;
    EXPECT_EQ(answer.contentType, "application/json; charset=utf-8");
    EXPECT_FALSE(answer.errorKey().empty()) << answer.body;
    expectNothingStored(c.upload);
}

INSTANTIATE_TEST_SUITE_P(Uploads, MalformedUploadTest, testing::ValuesIn(forEachUpload(malformedBodies)),
                         testsupport::CaseName());

// A stored photo that no longer decodes (here put in by hand) has no preview: an error
// answer, never an empty picture.
TEST_F(UploadTest, APreviewThatCannotBeMadeIsAnErrorAnswer)
{
    const qint64 id = questiontools::addPhoto(backend(), demo, questionId, "\xFF\xD8\xFF not a picture \xFF\xD9");
    const RawAnswer preview = send("GET", "/notes/attachments/" + std::to_string(id) + "/preview");
    EXPECT_NE(preview.status, 200);
    EXPECT_FALSE(preview.errorKey().empty()) << preview.body;
}

// A kept picture is a file of the run's folder, named by the server whatever the upload calls
// it, until it goes: a deleted photo's files (the photo and its preview), a replaced profile
// picture's, and all of them when the state is forgotten.
TEST_F(UploadTest, AKeptPictureIsAFileOfTheRunUntilItGoes)
{
    const QDir folder(backend().context().pictures().folder());
    const auto files = [&folder] { return folder.entryList(QDir::Files | QDir::Hidden); };
    ASSERT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();

    std::string named = multipartBody(smallJpeg());
    const std::string filename = "filename=\"";
    ASSERT_NE(named.find(filename), std::string::npos);
    named.insert(named.find(filename) + filename.size(), "../../");
    const RawAnswer photo = send("POST", notePhotoPath, named, backendtest::multipartType);
    ASSERT_EQ(photo.status, 200) << photo.body;
    EXPECT_EQ(files().size(), 2);
    for (const QString &name : files())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.jpg$")).match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(send("DELETE", "/notes/attachments/" + photo.body).status, 200);
    EXPECT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();

    ASSERT_EQ(upload(profilePicturePath, smallJpeg()).status, 200);
    ASSERT_EQ(upload(profilePicturePath, smallJpeg()).status, 200);
    ASSERT_EQ(upload(notePhotoPath, smallJpeg()).status, 200);
    EXPECT_EQ(files().size(), 4);
    backend().reset();
    EXPECT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();
}
