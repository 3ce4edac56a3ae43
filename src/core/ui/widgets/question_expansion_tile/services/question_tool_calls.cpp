#include "core/ui/widgets/question_expansion_tile/services/question_tool_calls.h"

#include "core/network/api_path.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/app_paths.h"
#include "core/utils/atomic_file.h"
#include "core/utils/decode_and_save_image.h"
#include "core/utils/json.h"
#include "core/utils/worker.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

using namespace Qt::StringLiterals;
using network::ApiCall;
using network::ApiPath;

namespace {

QStringList readNames(const QString &text)
{
    return json::toStringList(json::parseArray(text.toUtf8()), "image name"_L1);
}

QList<qint64> readIds(const QString &text)
{
    return json::toInt64List(json::parseArray(text.toUtf8()), "attachment id"_L1);
}

// The upload's answer: the new id as bare decimal digits.
qint64 readBareId(const QString &text)
{
    const QString digits = text.trimmed();
    bool ok = false;
    const qint64 id = digits.toLongLong(&ok);
    if (!ok || digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        throw JsonFormatError(u"the upload's answer is not an id"_s);
    return id;
}

// Removes the desktop's scratch copy once the upload has ended, however it ended.
struct ScratchFile
{
    QString path;
    ~ScratchFile()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

}  // namespace

QuestionToolCalls::QuestionToolCalls()
    : QuestionToolCalls(locator().get<EncryptionService>(), locator().get<UnauthorizedUserService>(), nullptr)
{
}

QuestionToolCalls::QuestionToolCalls(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser,
                                     ImagePickerService *imagePicker)
    : FavouriteListsCalls(encryption, unauthorizedUser), m_imagePicker(imagePicker)
{
}

QuestionToolCalls::~QuestionToolCalls() = default;

QCoro::Task<QStringList> QuestionToolCalls::getQuestionImages(qint64 questionId)
{
    co_return co_await m_client.call(ApiCall::get(ApiPath(u"/questions").segment(questionId).append(u"/imagesnames")),
                                     &readNames);
}

QCoro::Task<bool> QuestionToolCalls::modifyAnswers(qint64 questionId, QString answers)
{
    json::ObjectWriter body;
    body.add("answers"_L1, answers);
    co_return co_await m_client.call(
        ApiCall::put(ApiPath(u"/questions").segment(questionId).append(u"/customanswer"), body.toJson()), &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::deleteNote(qint64 questionId)
{
    co_return co_await m_client.call(ApiCall::remove(ApiPath(u"/notes").segment(questionId)), &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::showQuestion(qint64 questionId)
{
    co_return co_await m_client.call(
        ApiCall::post(ApiPath(u"/questions").segment(questionId).append(u"/showquestion")), &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::hideQuestion(qint64 questionId)
{
    co_return co_await m_client.call(
        ApiCall::post(ApiPath(u"/questions").segment(questionId).append(u"/hidequestion")), &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::reportQuestion(qint64 questionId, QString text, int sheetId)
{
    // The body is the text alone, as one JSON string literal.
    ApiCall call = ApiCall::post(ApiPath(u"/questions").segment(questionId).append(u"/reportquestion"),
                                 json::encodeString(text));
    call.closingOverlay(sheetId);
    co_return co_await m_client.call(std::move(call), &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::deleteAttachment(qint64 attachmentId)
{
    co_return co_await m_client.call(ApiCall::remove(ApiPath(u"/notes/attachments").segment(attachmentId)),
                                     &anyAnswer);
}

QCoro::Task<QList<qint64>> QuestionToolCalls::getAttachments(qint64 questionId)
{
    co_return co_await m_client.call(ApiCall::get(ApiPath(u"/notes").segment(questionId).append(u"/attachments")),
                                     &readIds);
}

QCoro::Task<bool> QuestionToolCalls::addOrModifiyQuestionNote(qint64 questionId, QString text, int sheetId)
{
    json::ObjectWriter body;
    body.add("questionId"_L1, questionId);
    body.add("text"_L1, text);
    ApiCall call = ApiCall::put(ApiPath(u"/notes"), body.toJson());
    call.closingOverlay(sheetId);
    co_return co_await m_client.call(std::move(call), &anyAnswer);
}

bool QuestionToolCalls::isJpegName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype point = name.lastIndexOf(u'.');
    if (point < 0)
        return false;
    const QString extension = name.mid(point + 1).toLower();
    if (extension.isEmpty())
        return false;
    static const QMimeDatabase mimeTypes;
    return mimeTypes.mimeTypeForFile(u"picture."_s + extension, QMimeDatabase::MatchExtension).name()
           == "image/jpeg"_L1;
}

QCoro::Task<std::optional<QString>> QuestionToolCalls::choosePicture(ImagePickerSource source)
{
    ImagePickerService *picker = m_imagePicker ? m_imagePicker : locator().get<ImagePickerService>();
    if (PlatformInfo::isPhone())
        co_return co_await picker->pickImage(toImageSource(source));
    co_return co_await picker->chooseImageFile();
}

QCoro::Task<std::optional<qint64>> QuestionToolCalls::uploadAttachment(qint64 questionId, ImagePickerSource source)
{
    std::optional<QString> chosen;
    try {
        chosen = co_await choosePicture(source);
    } catch (...) {
        throw Failure::generic();
    }
    if (!chosen)
        throw Failure::generic(noFileSelected);
    if (!isJpegName(*chosen))
        throw Failure::generic(unsupportedType);

    network::ApiClient::UploadOptions options;
    options.limit = uploadTimeLimit;
    ScratchFile scratch;
    QString toSend = *chosen;
    if (PlatformInfo::isDesktop()) {
        // A copy of its own for each upload, in the private folder, removed afterwards.
        DecodeAndSaveParams params{*chosen, AppPaths::privateTempDir(),
                                   u"kavro_file_upload-%1.jpg"_s.arg(QUuid::createUuid().toString(QUuid::Id128))};
        try {
            scratch.path = co_await runOnWorker(&decodeAndSaveImage, params);
        } catch (...) {
            throw Failure::generic();
        }
        toSend = scratch.path;
        options.partFileName = u"kavro_file_upload.jpg"_s;
    }
    const QFileInfo file(toSend);
    if (!file.exists())
        throw Failure::generic();
    if (file.size() > maxUploadBytes)
        throw Failure::generic(fileTooLarge);

    const QString answer =
        co_await m_client.upload(ApiPath(u"/notes").segment(questionId).append(u"/attachments"), toSend, options);
    try {
        co_return readBareId(answer);
    } catch (...) {
        throw Failure::generic();
    }
}
