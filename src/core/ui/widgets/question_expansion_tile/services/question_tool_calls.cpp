#include "core/ui/widgets/question_expansion_tile/services/question_tool_calls.h"

#include "core/network/api_path.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/picture_upload.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"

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
    co_return co_await m_client.call(ApiCall::put(ApiPath(u"/questions").segment(questionId).append(u"/customanswer"),
                                                  body.toJson()),
                                     &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::deleteNote(qint64 questionId)
{
    co_return co_await m_client.call(ApiCall::remove(ApiPath(u"/notes").segment(questionId)), &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::showQuestion(qint64 questionId)
{
    co_return co_await m_client.call(ApiCall::post(ApiPath(u"/questions").segment(questionId).append(u"/showquestion")),
                                     &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::hideQuestion(qint64 questionId)
{
    co_return co_await m_client.call(ApiCall::post(ApiPath(u"/questions").segment(questionId).append(u"/hidequestion")),
                                     &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::reportQuestion(qint64 questionId, QString text)
{
    // The body is the text alone, as one JSON string literal.
    ApiCall call = ApiCall::post(ApiPath(u"/questions").segment(questionId).append(u"/reportquestion"),
                                 json::encodeString(text));
    co_return co_await m_client.call(std::move(call), &anyAnswer);
}

QCoro::Task<bool> QuestionToolCalls::deleteAttachment(qint64 attachmentId)
{
    co_return co_await m_client.call(ApiCall::remove(ApiPath(u"/notes/attachments").segment(attachmentId)), &anyAnswer);
}

QCoro::Task<QList<qint64>> QuestionToolCalls::getAttachments(qint64 questionId)
{
    co_return co_await m_client.call(ApiCall::get(ApiPath(u"/notes").segment(questionId).append(u"/attachments")),
                                     &readIds);
}

QCoro::Task<bool> QuestionToolCalls::addOrModifiyQuestionNote(qint64 questionId, QString text)
{
    json::ObjectWriter body;
    body.add("questionId"_L1, questionId);
    body.add("text"_L1, text);
    co_return co_await m_client.call(ApiCall::put(ApiPath(u"/notes"), body.toJson()), &anyAnswer);
}

QCoro::Task<std::optional<QString>> QuestionToolCalls::choosePicture(ImagePickerSource source)
{
    ImagePickerService *picker = m_imagePicker ? m_imagePicker : locator().get<ImagePickerService>();
    co_return co_await picker->choosePicture(toImageSource(source));
}

QCoro::Task<std::optional<qint64>> QuestionToolCalls::uploadAttachment(qint64 questionId, ImagePickerSource source)
{
    std::optional<QString> chosen;
    try {
        chosen = co_await choosePicture(source);
    } catch (...) {
        throw Failure::generic();
    }
    const PictureUpload picture = co_await PictureUpload::prepare(chosen, noFileSelected);
    // No limit on the whole exchange: a slow upload that keeps moving is never abandoned.
    network::ApiClient::UploadOptions options;
    options.partFileName = picture.partName();
    const QString answer = co_await m_client.upload(ApiPath(u"/notes").segment(questionId).append(u"/attachments"),
                                                    picture.file(), options);
    try {
        co_return readBareId(answer);
    } catch (...) {
        throw Failure::generic();
    }
}
