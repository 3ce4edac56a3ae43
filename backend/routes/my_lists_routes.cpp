// The favourite lists' own calls beside the question tools' ones (which read, create and fill
// lists): a list's questions page by page, renaming, deleting, and starting a session from a
// list.
#include "backend/backend_context.h"
#include "backend/data/question_bank.h"
#include "backend/routes/question_search_routes.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

using questiontools::userOf;

// Resolves the {id} path parameter among the caller's own lists. A non-decimal id and an id that
// matches none of them both give nullptr, which every route here turns into a 404.
FavouriteList *ownList(const CallerState &caller, const BackendCall &call)
{
    const std::optional<qint64> id = decimal(call.param("id"));
    return id ? userOf(caller).list(*id) : nullptr;
}

BackendReply listQuestions(BackendContext &context, const BackendCall &call)
{
    // A missing skip counts as 0; text that decimal() cannot read is a 400 before any list is
    // looked up.
    const std::optional<qint64> skip = decimal(call.queryValue("skip").value_or(u"0"_s));
    if (!skip)
        return badRequest();
    const auto caller = context.caller(call);
    const FavouriteList *list = ownList(caller, call);
    if (!list)
        return notFound();
    QJsonArray page;
    // Collects from position skip until pageSize questions are gathered or the list ends. Ids no
    // longer found in the bank are passed over without filling a slot. Example: skip 10 on a
    // 25-question list gives positions 10 to 19, and a skip past the end gives an empty array.
    for (qsizetype i = *skip; i < list->questions.size() && page.size() < questionsearch::pageSize; ++i) {
        if (const BankQuestion *question = context.bank().find(list->questions[i]))
            page.append(questionsearch::userQuestionJson(caller, *question));
    }
    return BackendReply::bytes(QJsonDocument(page).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

BackendReply renameList(BackendContext &context, const BackendCall &call)
{
    // The new name goes through questiontools::listName first; when that yields nothing the call
    // is a 400 before any list is touched.
    const std::optional<QString> newName = questiontools::listName(call.jsonText("newName"_L1));
    if (!newName)
        return badRequest();
    const auto caller = context.caller(call);
    FavouriteList *list = ownList(caller, call);
    if (!list)
        return notFound();
    const QString &name = *newName;
    // A name equal to the list's current one, ignoring case, skips the uniqueness check, so
    // "Cardio" may become "cardio". Any other name already taken for the account is refused with
    // Name_Exist.
    if (list->name.compare(name, Qt::CaseInsensitive) != 0
        && caller->module<QuestionToolsStore>().nameTaken(call.accountId, name))
        return BackendReply::error(400, "Name_Exist");
    list->name = name;
    return BackendReply::json(questiontools::listJson(*list));
}

BackendReply deleteList(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    const std::optional<qint64> id = decimal(call.param("id"));
    auto &lists = userOf(caller).lists;
    // Matches by id over the caller's own lists; an unreadable id matches nothing and gives the
    // same 404 as an unknown one.
    const auto it = std::find_if(lists.begin(), lists.end(),
                                 [&id](const FavouriteList &l) { return id && l.id == *id; });
    if (it == lists.end())
        return notFound();
    lists.erase(it);
    return BackendReply::ok();
}

BackendReply startFromList(BackendContext &context, const BackendCall &call)
{
    const std::optional<QJsonObject> body = call.jsonObject();
    const QString mode = body ? body->value("mode"_L1).toString() : QString();
    const QJsonValue id = body ? body->value("id"_L1) : QJsonValue();
    // Needs a numeric id and a mode of exactly "Classique" or "Revision". A missing or non-object
    // body leaves both empty and fails here.
    if (!id.isDouble() || (mode != "Classique"_L1 && mode != "Revision"_L1))
        return badRequest();
    const auto caller = context.caller(call);
    const FavouriteList *list = userOf(caller).list(id.toInteger());
    if (!list)
        return notFound();
    // An empty list is refused before SessionStore::add, so no empty session is left in the store.
    if (list->questions.isEmpty())
        return BackendReply::error(400, "empty_list");
    BackendSession &session = caller->module<SessionStore>().add(caller.account());
    session.mode = mode;
    session.setQuestions(list->questions, context.bank());
    // The module comes from the list's first question only; when that id is not in the bank, the
    // session's module stays unset.
    if (const BankQuestion *first = context.bank().find(list->questions.constFirst()))
        session.module = first->module;
    // The reply is the new session's id as a bare JSON number.
    return BackendReply::bytes(QByteArray::number(session.id), "application/json; charset=utf-8");
}

}  // namespace

void registerMyListsRoutes(BackendContext &context)
{
    context.get("/lists/{id}/questions", Guard::xKeyAndToken, context.bound(listQuestions));
    context.put("/lists/{id}/renamelist", Guard::xKeyAndToken, context.bound(renameList));
    context.del("/lists/{id}", Guard::xKeyAndToken, context.bound(deleteList));
    context.post("/sessions/startfromlist", Guard::xKeyAndToken, context.bound(startFromList));
}
