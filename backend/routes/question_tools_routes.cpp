// The question tools: a question's image names and pictures, custom answers, hide and show,
// reports, note texts and their photos, and the user's favourite lists.
#include "backend/backend_context.h"
#include "backend/data/question_bank.h"
#include "backend/http/multipart.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Uploads larger than 10 MiB (10 × 1024 × 1024 = 10,485,760 bytes) are refused with 413 before any
// decoding is attempted.
constexpr qsizetype maxPhotoBytes = 10 * 1024 * 1024;

BackendReply jpeg(QByteArray bytes)
{
    return BackendReply::bytes(std::move(bytes), "image/jpeg");
}

// A kept picture, read from its file; an error when it cannot be read (never an empty picture).
BackendReply jpeg(const backend::PictureBytes &picture)
{
    QByteArray bytes = picture.read();
    return bytes.isEmpty() ? BackendReply::error(500, "internal_error") : jpeg(std::move(bytes));
}

BackendReply fileTypeNotSupported()
{
    return BackendReply::error(400, "file_type_not_supported");
}

// A question of the bank named by the path's "{id}", or nothing.
const BankQuestion *questionOf(const BackendContext &context, const BackendCall &call, std::string_view name = "id")
{
    // A path value that does not parse as a decimal, or an id the bank does not hold, gives
    // nullptr, and each route turns that into 404. The default key is "id"; changeListQuestion
    // reads "questionId" instead.
    const std::optional<qint64> id = decimal(call.param(name));
    return id ? context.bank().find(*id) : nullptr;
}

using questiontools::userOf;
using sessionroutes::historyOf;

// --- Questions -----------------------------------------------------------------------------

BackendReply imageNames(BackendContext &context, const BackendCall &call)
{
    const BankQuestion *question = questionOf(context, call);
    if (!question)
        return notFound();
    // The reply is a JSON array of strings, which may be empty. Only these names are served by the
    // picture routes below.
    return jsonArray(QJsonArray::fromStringList(questiontools::imageNames(question->id)));
}

BackendReply questionImage(const BackendContext &context, const BackendCall &call, bool thumbnail)
{
    const BankQuestion *question = questionOf(context, call);
    const QString name = call.param("name");
    // A name that the question does not list gives 404 before any picture is looked up, so the
    // path's name cannot reach any other file.
    if (!question || !questiontools::imageNames(question->id).contains(name))
        return notFound();
    // If a kept picture reads back empty, the PictureBytes overload of jpeg turns it into a 500
    // error.
    return jpeg(thumbnail ? questiontools::questionThumbnail(question->id, name)
                          : questiontools::questionPicture(question->id, name));
}

BackendReply customAnswer(BackendContext &context, const BackendCall &call)
{
    const BankQuestion *question = questionOf(context, call);
    // Text pages have no answers, so a custom answer on one gets the same 404 as an unknown
    // question.
    if (!question || question->isTextPage())
        return notFound();
    const std::optional<QString> answers = call.jsonText("answers"_L1);
    if (!answers)
        return badRequest();
    // Sorted letters of the question's own propositions, each once.
    for (qsizetype i = 0; i < answers->size(); ++i) {
        const QString letter = answers->mid(i, 1);
        if (!question->propositions.contains(letter) || (i > 0 && answers->at(i - 1) >= answers->at(i)))
            return badRequest();
    }
    const auto caller = context.caller(call);
    QMap<qint64, QString> &custom = userOf(caller).customAnswers;
    // An empty string skips the loop and clears the stored answer, so "" is how a custom answer is
    // reset.
    if (answers->isEmpty())
        custom.remove(question->id);
    else
        custom.insert(question->id, *answers);
    return BackendReply::ok();
}

BackendReply setHidden(BackendContext &context, const BackendCall &call, bool hidden)
{
    const BankQuestion *question = questionOf(context, call);
    if (!question)
        return notFound();
    const auto caller = context.caller(call);
    // The hidden set lives in the session history, where takenByHistory reads it, so a hidden
    // question drops out of every session count and page list. Insert and remove are idempotent,
    // so repeating either call still replies ok.
    QSet<qint64> &set = historyOf(caller).hidden;
    if (hidden)
        set.insert(question->id);
    else
        set.remove(question->id);
    return BackendReply::ok();
}

BackendReply reportQuestion(BackendContext &context, const BackendCall &call)
{
    const BankQuestion *question = questionOf(context, call);
    if (!question)
        return notFound();
    // The body is one JSON string literal.
    const QJsonDocument document = QJsonDocument::fromJson("[" + call.body + "]");
    const QJsonArray array = document.array();
    // The report must be exactly one string that is not blank after trimming and is at most
    // maxReportLength characters long.
    if (!document.isArray() || array.size() != 1 || !array.first().isString()
        || array.first().toString().trimmed().isEmpty()
        || array.first().toString().size() > questiontools::maxReportLength)
        return badRequest();
    const auto caller = context.caller(call);
    userOf(caller).reports.insert(question->id, array.first().toString());
    return BackendReply::ok();
}

// --- Notes ---------------------------------------------------------------------------------

BackendReply putNote(BackendContext &context, const BackendCall &call)
{
    const std::optional<QJsonObject> body = call.jsonObject();
    if (!body || !body->value("questionId"_L1).isDouble() || !body->value("text"_L1).isString())
        return badRequest();
    const double id = body->value("questionId"_L1).toDouble();
    // The id arrives as a JSON double. A fractional value such as 12.5 finds no question, so it
    // gives 404 rather than 400.
    const BankQuestion *question = std::floor(id) == id ? context.bank().find(qint64(id)) : nullptr;
    const QString text = body->value("text"_L1).toString();
    // The question is checked before the text, so a blank note on an unknown question gives 404.
    if (!question)
        return notFound();
    // Blank notes are refused; DELETE /notes/{id} is the way to remove a note. Notes are kept in
    // the session history, where questionJson and the withNotes filter read them.
    if (text.trimmed().isEmpty() || text.size() > questiontools::maxNoteLength)
        return badRequest();
    const auto caller = context.caller(call);
    historyOf(caller).notes.insert(question->id, text);
    return BackendReply::ok();
}

BackendReply deleteNote(BackendContext &context, const BackendCall &call)
{
    const BankQuestion *question = questionOf(context, call);
    if (!question)
        return notFound();
    const auto caller = context.caller(call);
    // Deleting a note that does not exist still replies ok.
    historyOf(caller).notes.remove(question->id);
    return BackendReply::ok();
}

BackendReply attachments(BackendContext &context, const BackendCall &call)
{
    const BankQuestion *question = questionOf(context, call);
    if (!question)
        return notFound();
    const auto caller = context.caller(call);
    QJsonArray ids;
    // Only the caller's own photos for this question are listed. Each id can be fetched through
    // /notes/attachments/{id}.
    for (const qint64 id : userOf(caller).photoIdsOf(question->id))
        ids.append(id);
    return jsonArray(ids);
}

BackendReply uploadAttachment(BackendContext &context, const BackendCall &call)
{
    const BankQuestion *question = questionOf(context, call);
    if (!question)
        return notFound();
    // A body without a readable file part is a bad request.
    const std::optional<QByteArray> file = multipart::fileDataPart(call.body);
    if (!file)
        return badRequest();
    if (file->size() > maxPhotoBytes)
        return BackendReply::error(413, "file_too_large");
    // Kept only when it is a whole picture that decodes, with its preview: checked and decoded
    // once, here, outside the lock.
    const std::optional<QImage> picture = context.pictureChecks().read(call.accountId, *file,
                                                                       questiontools::previewSide);
    // A picture check that yields nothing answers busy(). A picture that decodes but gives no
    // preview is refused as an unsupported file type just below.
    if (!picture)
        return busy();
    const QByteArray preview = questiontools::photoPreview(*picture);
    if (preview.isEmpty())
        return fileTypeNotSupported();
    // Kept in files of the run, written before the lock is taken: the state holds their names.
    const std::optional<backend::PictureBytes> keptPhoto = context.pictures().keep(*file);
    const std::optional<backend::PictureBytes> keptPreview = context.pictures().keep(preview);
    // Both files are written before anything is recorded. If either write fails, the state is left
    // unchanged.
    if (!keptPhoto || !keptPreview)
        return busy();
    const auto caller = context.caller(call);
    // lastPhotoId belongs to the store, not to one user, so photo ids are unique across every user
    // of the store.
    QuestionToolsStore &store = caller->module<QuestionToolsStore>();
    store.userOf(caller.account())
        .photos.push_back(NotePhoto{++store.lastPhotoId, question->id, *keptPhoto, *keptPreview});
    // The plain-text reply body is the id that was just assigned to the new photo.
    return BackendReply::bytes(QByteArray::number(store.lastPhotoId), "text/plain; charset=utf-8");
}

// The caller's own photo named by "{id}", or nothing.
std::optional<NotePhoto> ownPhoto(BackendContext &context, const BackendCall &call)
{
    // Only the caller's photos are searched, so another user's photo id behaves like a missing
    // one. The match is returned as a copy of the NotePhoto.
    const std::optional<qint64> id = decimal(call.param("id"));
    if (!id)
        return std::nullopt;
    const auto caller = context.caller(call);
    const std::vector<NotePhoto> &photos = userOf(caller).photos;
    const auto it = std::find_if(photos.cbegin(), photos.cend(), [&id](const NotePhoto &p) { return p.id == *id; });
    return it == photos.cend() ? std::nullopt : std::optional<NotePhoto>(*it);
}

BackendReply deleteAttachment(BackendContext &context, const BackendCall &call)
{
    const std::optional<qint64> id = decimal(call.param("id"));
    if (!id)
        return notFound();
    const auto caller = context.caller(call);
    std::vector<NotePhoto> &photos = userOf(caller).photos;
    // The search covers only the caller's photos; an unknown id or another user's id gives 404.
    const auto it = std::find_if(photos.begin(), photos.end(), [&id](const NotePhoto &p) { return p.id == *id; });
    if (it == photos.end())
        return notFound();
    photos.erase(it);
    return BackendReply::ok();
}

// --- Lists ---------------------------------------------------------------------------------

BackendReply getLists(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    QJsonArray lists;
    // Lists are returned in the order they are stored.
    for (const FavouriteList &list : userOf(caller).lists)
        lists.append(questiontools::listJson(list));
    return jsonArray(lists);
}

BackendReply createList(BackendContext &context, const BackendCall &call)
{
    // listName returns nothing for a missing or invalid name, which gives 400.
    const std::optional<QString> name = questiontools::listName(call.jsonText("name"_L1));
    if (!name)
        return badRequest();
    const auto caller = context.caller(call);
    QuestionToolsStore &store = caller->module<QuestionToolsStore>();
    // Names are checked per account. A duplicate gets the "Name_Exist" error code, and the reply
    // holds the new list as JSON.
    if (store.nameTaken(call.accountId, *name))
        return BackendReply::error(400, "Name_Exist");
    return BackendReply::json(questiontools::listJson(store.addList(caller.account(), *name)));
}

BackendReply changeListQuestion(BackendContext &context, const BackendCall &call, bool add)
{
    const std::optional<qint64> listId = decimal(call.param("listId"));
    // The question id comes from the path's "{questionId}", not from "{id}".
    const BankQuestion *question = questionOf(context, call, "questionId");
    if (!listId || !question)
        return notFound();
    const auto caller = context.caller(call);
    FavouriteList *list = userOf(caller).list(*listId);
    if (!list)
        return notFound();
    // Removal drops every occurrence, and adding skips ids already present, so a list holds each
    // question at most once. Both calls reply ok whether or not they change anything.
    if (!add)
        list->questions.removeAll(question->id);
    else if (!list->questions.contains(question->id))
        list->questions.append(question->id);
    return BackendReply::ok();
}

}  // namespace

void registerQuestionToolsRoutes(BackendContext &context)
{
    // Every route in this module requires Guard::xKeyAndToken. The routes that need a flag wrap
    // their handler in a lambda; the others use context.bound.
    context.get("/questions/{id}/imagesnames", Guard::xKeyAndToken, context.bound(imageNames));
    context.get("/questions/{id}/imagethumbnail/{name}", Guard::xKeyAndToken,
                [&context](const BackendCall &call) { return questionImage(context, call, true); });
    // This path serves the full picture, because thumbnail is false.
    context.get("/questions/{id}/imageperview/{name}", Guard::xKeyAndToken,
                [&context](const BackendCall &call) { return questionImage(context, call, false); });
    context.put("/questions/{id}/customanswer", Guard::xKeyAndToken, context.bound(customAnswer));
    context.post("/questions/{id}/showquestion", Guard::xKeyAndToken,
                 [&context](const BackendCall &call) { return setHidden(context, call, false); });
    context.post("/questions/{id}/hidequestion", Guard::xKeyAndToken,
                 [&context](const BackendCall &call) { return setHidden(context, call, true); });
    context.post("/questions/{id}/reportquestion", Guard::xKeyAndToken, context.bound(reportQuestion));

    context.put("/notes", Guard::xKeyAndToken, context.bound(putNote));
    context.del("/notes/{id}", Guard::xKeyAndToken, context.bound(deleteNote));
    context.get("/notes/{id}/attachments", Guard::xKeyAndToken, context.bound(attachments));
    // An upload on the same path as the attachment list adds a photo to that question.
    context.upload("/notes/{id}/attachments", Guard::xKeyAndToken, context.bound(uploadAttachment));
    context.del("/notes/attachments/{id}", Guard::xKeyAndToken, context.bound(deleteAttachment));
    context.get("/notes/attachments/{id}", Guard::xKeyAndToken, [&context](const BackendCall &call) {
        const std::optional<NotePhoto> photo = ownPhoto(context, call);
        // A photo that is missing or belongs to someone else gives 404; an unreadable file gives
        // 500 through jpeg.
        return photo ? jpeg(photo->jpeg) : notFound();
    });
    context.get("/notes/attachments/{id}/preview", Guard::xKeyAndToken, [&context](const BackendCall &call) {
        // Never an empty picture: a photo without a preview is an error.
        const std::optional<NotePhoto> photo = ownPhoto(context, call);
        return photo ? jpeg(photo->preview) : notFound();
    });

    context.get("/lists", Guard::xKeyAndToken, context.bound(getLists));
    context.post("/lists", Guard::xKeyAndToken, context.bound(createList));
    context.del("/lists/{listId}/questions/{questionId}", Guard::xKeyAndToken,
                [&context](const BackendCall &call) { return changeListQuestion(context, call, false); });
    context.post("/lists/{listId}/addquestion/{questionId}", Guard::xKeyAndToken,
                 [&context](const BackendCall &call) { return changeListQuestion(context, call, true); });
}
