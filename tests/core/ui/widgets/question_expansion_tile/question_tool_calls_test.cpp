#include "question_tools_fixture.h"

#include "backend/state/question_tools_state.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/platform/platform_info.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/ui/widgets/question_expansion_tile/services/question_expansion_tile_service.h"
#include "support/fake_photo_picker.h"
#include "support/large_photo.h"
#include "support/test_support.h"

#include "core/utils/app_paths.h"

#include <QDir>
#include <QImage>
#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using testsupport::runTask;

namespace {

// --- Each call's request ----------------------------------------------------------------

struct RequestCase
{
    const char *name;
    std::function<void(QuestionToolCalls &)> call;
    std::string method;
    std::string target;  // as sent below "/v1"
    std::string body;    // empty: none
};

const RequestCase requestCases[] = {
    {"GetQuestionImages", [](QuestionToolCalls &c) { runTask(c.getQuestionImages(1004)); }, "GET",
     "/questions/1004/imagesnames", ""},
    {"ModifyAnswers", [](QuestionToolCalls &c) { runTask(c.modifyAnswers(1001, QStringLiteral("AC"))); }, "PUT",
     "/questions/1001/customanswer", R"({"answers":"AC"})"},
    {"DeleteNote", [](QuestionToolCalls &c) { runTask(c.deleteNote(1001)); }, "DELETE", "/notes/1001", ""},
    {"RemoveListQuestion", [](QuestionToolCalls &c) { runTask(c.removeListQuestion(301, 1001)); }, "DELETE",
     "/lists/301/questions/1001", ""},
    {"AddListQuestion", [](QuestionToolCalls &c) { runTask(c.addListQuestion(302, 1001)); }, "POST",
     "/lists/302/addquestion/1001", ""},
    {"ShowQuestion", [](QuestionToolCalls &c) { runTask(c.showQuestion(1001)); }, "POST",
     "/questions/1001/showquestion", ""},
    {"HideQuestion", [](QuestionToolCalls &c) { runTask(c.hideQuestion(1001)); }, "POST",
     "/questions/1001/hidequestion", ""},
    {"ReportQuestionAsABareJsonString",
     [](QuestionToolCalls &c) { runTask(c.reportQuestion(1001, QStringLiteral("La réponse \"B\" est fausse\n"))); },
     "POST", "/questions/1001/reportquestion", "\"La r\xC3\xA9ponse \\\"B\\\" est fausse\\n\""},
    {"CreateNewList", [](QuestionToolCalls &c) { runTask(c.createNewList(QStringLiteral("Néphrologie"))); }, "POST",
     "/lists", "{\"name\":\"N\xC3\xA9phrologie\"}"},
    {"GetLists", [](QuestionToolCalls &c) { runTask(c.getLists()); }, "GET", "/lists", ""},
    {"DeleteAttachment", [](QuestionToolCalls &c) { runTask(c.deleteAttachment(7001)); }, "DELETE",
     "/notes/attachments/7001", ""},
    {"GetAttachments", [](QuestionToolCalls &c) { runTask(c.getAttachments(1001)); }, "GET", "/notes/1001/attachments",
     ""},
    {"NoteWithTheQuestionIdAsANumber",
     [](QuestionToolCalls &c) { runTask(c.addOrModifiyQuestionNote(1001, QStringLiteral("À revoir"))); }, "PUT",
     "/notes", "{\"questionId\":1001,\"text\":\"\xC3\x80 revoir\"}"},
};

class Requests : public QuestionToolsTest, public testing::WithParamInterface<RequestCase>
{};

TEST_P(Requests, GoOutWithTheirMethodPathHeadersAndBodyAndSucceedOnTheLocalBackEnd)
{
    const RequestCase &c = GetParam();
    questiontools::addPhoto(backend(), demo(), 1001, questiontools::samplePhoto(40, 30, 1));  // id 7001
    backend().clearRequests();

    ASSERT_NO_THROW(c.call(service()));

    const std::vector<LoggedRequest> requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    const LoggedRequest &request = requests.front();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.target, "/v1" + c.target);
    std::vector<std::string> ours;
    for (const std::string &name : request.headerNames()) {
        if (name == "Authorization" || name == "Content-Type" || name == "X-Key")
            ours.push_back(name);
    }
    const std::vector<std::string> expected = c.body.empty()
                                                  ? std::vector<std::string>{"Authorization", "X-Key"}
                                                  : std::vector<std::string>{"Authorization", "Content-Type", "X-Key"};
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(request.header("Authorization"), "Bearer " + appConstants().token().toStdString());
    if (!c.body.empty()) {
        EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    }
    EXPECT_EQ(request.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(QuestionToolCalls, Requests, testing::ValuesIn(requestCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QuestionToolsTest, AnImageNameIsOneEncodedPathSegmentOfItsAddress)
{
    const QStringList names = runTask(service().getQuestionImages(1008));
    ASSERT_EQ(names, (QStringList{QStringLiteral("schema_1008.jpg"), QStringLiteral("coupe histologique 1008.jpg"),
                                  QStringLiteral("radio_thorax_1008.jpg")}));
    // Its address: the name as one encoded segment.
    EXPECT_EQ(QuestionTools::questionImageAddress(1008, names[1], true),
              appConstants().baseURL()
                  + QStringLiteral("/questions/1008/imagethumbnail/coupe%20histologique%201008.jpg"));
    EXPECT_EQ(QuestionTools::questionImageAddress(7, QStringLiteral("a/b?c#d.jpg"), false),
              appConstants().baseURL() + QStringLiteral("/questions/7/imageperview/a%2Fb%3Fc%23d.jpg"));
    EXPECT_TRUE(runTask(service().getQuestionImages(1001)).isEmpty());
}

TEST_F(QuestionToolsTest, CallsChangeTheUsersStateOnTheBackEnd)
{
    runTask(service().modifyAnswers(1001, QStringLiteral("AC")));
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1001), QStringLiteral("AC"));
    runTask(service().modifyAnswers(1001, QString()));
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1001), std::nullopt);

    runTask(service().hideQuestion(1002));
    EXPECT_TRUE(questiontools::isHidden(backend(), demo(), 1002));
    runTask(service().showQuestion(1002));
    EXPECT_FALSE(questiontools::isHidden(backend(), demo(), 1002));

    runTask(service().reportQuestion(1002, QStringLiteral("Faute de frappe")));
    EXPECT_EQ(questiontools::report(backend(), demo(), 1002), QStringLiteral("Faute de frappe"));

    runTask(service().addOrModifiyQuestionNote(1002, QStringLiteral("Retenir")));
    EXPECT_EQ(questiontools::note(backend(), demo(), 1002), QStringLiteral("Retenir"));
    runTask(service().deleteNote(1002));
    EXPECT_EQ(questiontools::note(backend(), demo(), 1002), std::nullopt);

    const std::optional<ListModel> created = runTask(service().createNewList(QStringLiteral("Pneumologie")));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name(), QStringLiteral("Pneumologie"));
    EXPECT_TRUE(created->questions().isEmpty());
    runTask(service().addListQuestion(created->id(), 1002));
    const QList<ListModel> lists = runTask(service().getLists());
    ASSERT_EQ(lists.size(), 3);
    EXPECT_EQ(lists[0].name(), QStringLiteral("Cardiologie à revoir"));
    EXPECT_EQ(lists[0].questions(), (QList<qint64>{1001, 1004}));
    EXPECT_EQ(lists[2].questions(), (QList<qint64>{1002}));
}

// --- Failures --------------------------------------------------------------------------

struct FailureCase
{
    const char *name;
    std::string method;
    std::string path;
    Fault fault;
    std::function<void(QuestionToolCalls &)> call;
    QString message;
    bool isUnauthorized = false;
};

Fault answering(int status, std::string body, std::string contentType = "application/json; charset=utf-8")
{
    Fault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.contentType = std::move(contentType);
    return fault;
}

Fault dropped()
{
    Fault fault;
    fault.dropConnection = true;
    return fault;
}

const FailureCase failureCases[] = {
    {"HtmlError", "POST", "/questions/1001/hidequestion", answering(500, "<html>panne</html>", "text/html"),
     [](QuestionToolCalls &c) { runTask(c.hideQuestion(1001)); }, Failures::generic},
    {"NotFoundKey", "PUT", "/questions/1001/customanswer", Fault::errorKey(404, "not_found"),
     [](QuestionToolCalls &c) { runTask(c.modifyAnswers(1001, QStringLiteral("A"))); }, Failures::generic},
    {"NameExists", "POST", "/lists", Fault::errorKey(400, "Name_Exist"),
     [](QuestionToolCalls &c) { runTask(c.createNewList(QStringLiteral("X"))); }, QStringLiteral("Ce nom existe déjà")},
    {"NameExistsKnownOnlyToCreateNewList", "GET", "/lists", Fault::errorKey(400, "Name_Exist"),
     [](QuestionToolCalls &c) { runTask(c.getLists()); }, Failures::generic},
    {"NameExistsWithAnHtmlStatus", "POST", "/lists", answering(500, "<p>Name_Exist</p>", "text/html"),
     [](QuestionToolCalls &c) { runTask(c.createNewList(QStringLiteral("X"))); }, Failures::generic},
    {"ListWithoutQuestionTotal", "GET", "/lists", answering(200, R"([{"id":1,"name":"a","questions":[]}])"),
     [](QuestionToolCalls &c) { runTask(c.getLists()); }, Failures::generic},
    {"ListWithARealId", "GET", "/lists", answering(200, R"([{"id":1.5,"name":"a","questionTotal":0,"questions":[]}])"),
     [](QuestionToolCalls &c) { runTask(c.getLists()); }, Failures::generic},
    {"AttachmentIdAsText", "GET", "/notes/1001/attachments", answering(200, R"([1,"2"])"),
     [](QuestionToolCalls &c) { runTask(c.getAttachments(1001)); }, Failures::generic},
    {"AttachmentIdAsReal", "GET", "/notes/1001/attachments", answering(200, R"([2.5])"),
     [](QuestionToolCalls &c) { runTask(c.getAttachments(1001)); }, Failures::generic},
    {"ImageNamesAsObject", "GET", "/questions/1001/imagesnames", answering(200, R"({"a":"b"})"),
     [](QuestionToolCalls &c) { runTask(c.getQuestionImages(1001)); }, Failures::generic},
    {"DroppedConnection", "DELETE", "/notes/1001", dropped(), [](QuestionToolCalls &c) { runTask(c.deleteNote(1001)); },
     Failures::noConnection},
    {"SignedInElsewhere", "POST", "/lists/301/addquestion/1001", Fault::errorKey(401, "invalid_token"),
     [](QuestionToolCalls &c) { runTask(c.addListQuestion(301, 1001)); }, Failures::otherDevice, true},
};

class Failures_ : public QuestionToolsTest, public testing::WithParamInterface<FailureCase>
{};

TEST_P(Failures_, MapToTheCallsFailure)
{
    const FailureCase &c = GetParam();
    backend().setFault(c.method, c.path, c.fault);
    try {
        c.call(service());
        FAIL() << "no failure";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.isUnauthorized, c.isUnauthorized);
        EXPECT_FALSE(failure.isUnexpected);
    }
}

INSTANTIATE_TEST_SUITE_P(QuestionToolCalls, Failures_, testing::ValuesIn(failureCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QuestionToolsTest, ACallAnsweringTrueTakesAny200Body)
{
    backend().setFault("DELETE", "/notes/1001", answering(200, "pas du JSON", "text/plain"));
    EXPECT_TRUE(runTask(service().deleteNote(1001)));
    backend().setFault("POST", "/questions/1001/showquestion", answering(200, ""));
    EXPECT_TRUE(runTask(service().showQuestion(1001)));
}

// --- The photo upload ------------------------------------------------------------------

QByteArray jpegBytes(int width, int height)
{
    return questiontools::samplePhoto(width, height, 3);
}

// A file that the back-end takes for a JPEG picture, of exactly `size` bytes.
// A whole JPEG picture of exactly `size` bytes: a small one padded with comment segments.
QByteArray jpegShaped(qint64 size)
{
    const QByteArray picture = jpegBytes(16, 16);
    QByteArray bytes = picture.left(2);  // the start-of-image marker
    for (qint64 padding = size - picture.size(); padding > 0;) {
        // A segment takes 4 to 65,537 bytes; none may be left with fewer than 4.
        qint64 segment = std::min<qint64>(padding, 65537);
        if (padding - segment > 0 && padding - segment < 4)
            segment -= 4;
        const qint64 length = segment - 2;
        bytes += QByteArray("\xFF\xFE", 2) + char(length >> 8) + char(length & 0xFF) + QByteArray(length - 2, 'x');
        padding -= segment;
    }
    return bytes + picture.mid(2);
}

class UploadTest : public QuestionToolsTest
{
protected:
    void TearDown() override
    {
        PlatformInfo::setKindForTesting(PlatformKind::desktop);
        QuestionToolsTest::TearDown();
    }

    Failure uploadFailure(ImagePickerSource source = ImagePickerSource::Gallery)
    {
        try {
            runTask(service().uploadAttachment(1001, source));
        } catch (const Failure &failure) {
            return failure;
        }
        ADD_FAILURE() << "the upload succeeded";
        return {};
    }

    QStringList scratchFiles() const
    {
        return QDir(AppPaths::privateTempDir()).entryList({QStringLiteral("kavro_file_upload*")}, QDir::Files);
    }
};

TEST_F(UploadTest, DesktopReencodesTheChosenPictureAndSendsItAsTheOneFileDataPart)
{
    services().fileDialog().chosenPath = writeFile(QStringLiteral("Radio thorax.JPG"), jpegBytes(800, 600));

    const qint64 id = *runTask(service().uploadAttachment(1001, ImagePickerSource::Camera));

    EXPECT_EQ(questiontools::photoIds(backend(), demo(), 1001), QList<qint64>{id});
    const std::vector<LoggedRequest> requests = requestsTo("POST", "/notes/1001/attachments");
    ASSERT_EQ(requests.size(), 1u);
    const LoggedRequest &request = requests.front();
    const std::string contentType = request.header("Content-Type").value_or("");
    ASSERT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
    std::string boundary = contentType.substr(std::strlen("multipart/form-data; boundary="));
    if (boundary.size() > 1 && boundary.front() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    const QByteArray sent = *questiontools::photo(backend(), id);
    const std::string expected =
        "--" + boundary
        + "\r\n"
          "Content-Type: application/octet-stream\r\n"
          "Content-Disposition: form-data; name=\"fileData\"; filename=\"kavro_file_upload.jpg\"\r\n"
          "\r\n"
        + sent.toStdString() + "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(request.body, expected);
    std::vector<std::string> ours;
    for (const std::string &name : request.headerNames()) {
        if (name == "Authorization" || name == "X-Key")
            ours.push_back(name);
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"Authorization", "X-Key"}));
    // Re-encoded: a smaller JPEG of the same size of picture.
    EXPECT_LT(sent.size(), jpegBytes(800, 600).size());
    EXPECT_EQ(QImage::fromData(sent, "JPEG").size(), QSize(800, 600));
    // The scratch copy is gone once the upload has ended.
    EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(UploadTest, APhotoOfALargeCameraIsAttachedScaledWithinQtsLimit)
{
    const QString photo = AppPaths::privateTempDir() + QStringLiteral("/appareil 108 Mpx.jpg");
    ASSERT_TRUE(testsupport::writeLargeColourJpeg(photo, 12000, 9000));
    services().fileDialog().chosenPath = photo;

    const qint64 id = *runTask(service().uploadAttachment(1001, ImagePickerSource::Gallery));

    EXPECT_EQ(questiontools::photoIds(backend(), demo(), 1001), QList<qint64>{id});
    const QSize sent = QImage::fromData(*questiontools::photo(backend(), id), "JPEG").size();
    EXPECT_EQ(sent, QSize(6000, 4500));
    EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(UploadTest, ChecksBeforeSendingAnything)
{
    services().fileDialog().chosenPath.reset();
    EXPECT_EQ(uploadFailure().message, QStringLiteral("Aucun fichier sélectionné"));

    for (const QString &name : {QStringLiteral("scan.png"), QStringLiteral("photo.heic"), QStringLiteral("photo")}) {
        services().fileDialog().chosenPath = writeFile(name, jpegBytes(10, 10));
        EXPECT_EQ(uploadFailure().message, QStringLiteral("Type de fichier non supporté")) << name.toStdString();
    }

    // A PNG picture named as a JPEG one fails in the re-encoding.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(10, 10, QImage::Format_RGB32).save(&buffer, "PNG");
    services().fileDialog().chosenPath = writeFile(QStringLiteral("faux.jpg"), png);
    EXPECT_EQ(uploadFailure().message, Failures::generic);
    // So does a JPEG picture cut short in its image data and then given an end marker.
    const QByteArray whole = jpegBytes(400, 300);
    services().fileDialog().chosenPath = writeFile(QStringLiteral("coupee.jpg"),
                                                   whole.left(whole.size() * 6 / 10) + "\xFF\xD9");
    EXPECT_EQ(uploadFailure().message, Failures::generic);

    EXPECT_EQ(countOf("POST", "/notes/1001/attachments"), 0);
    EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(UploadTest, SendsTenMebibytesAndRefusesOneByteMore)
{
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    services().photoPicker().pickedPath = writeFile(QStringLiteral("limite.jpg"), jpegShaped(10485760));
    const qint64 id = *runTask(service().uploadAttachment(1001, ImagePickerSource::Gallery));
    EXPECT_EQ(questiontools::photo(backend(), id)->size(), 10485760);
    const std::string body = requestsTo("POST", "/notes/1001/attachments").front().body;
    EXPECT_NE(body.find("filename=\"limite.jpg\""), std::string::npos);

    services().photoPicker().pickedPath = writeFile(QStringLiteral("trop.jpg"), jpegShaped(10485761));
    EXPECT_EQ(uploadFailure().message, QStringLiteral("Fichier trop volumineux"));
    EXPECT_EQ(countOf("POST", "/notes/1001/attachments"), 1);
}

TEST_F(UploadTest, PhonesTakeTheChosenSource)
{
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    services().photoPicker().pickedPath.reset();
    EXPECT_EQ(uploadFailure(ImagePickerSource::Camera).message, QStringLiteral("Aucun fichier sélectionné"));
    ASSERT_EQ(services().photoPicker().requests.size(), 1);
    EXPECT_EQ(services().photoPicker().requests[0].source, ImageSource::camera);
    EXPECT_EQ(services().photoPicker().requests[0].options.imageQuality, 25);
}

TEST_F(UploadTest, AnswersAreReadAsABareId)
{
    services().fileDialog().chosenPath = writeFile(QStringLiteral("a.jpg"), jpegBytes(20, 20));
    backend().setFault("POST", "/notes/1001/attachments", answering(200, "57", "text/plain"));
    EXPECT_EQ(runTask(service().uploadAttachment(1001, ImagePickerSource::Gallery)), 57);
    backend().setFault("POST", "/notes/1001/attachments", answering(200, R"({"id":57})"));
    EXPECT_EQ(uploadFailure().message, Failures::generic);
    backend().setFault("POST", "/notes/1001/attachments", Fault::errorKey(400, "file_type_not_supported"));
    EXPECT_EQ(uploadFailure().message, QStringLiteral("Type de fichier non supporté"));
    EXPECT_TRUE(scratchFiles().isEmpty());
}

}  // namespace
