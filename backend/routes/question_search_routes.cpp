// The questions that carry a note, page by page, and the keyword search with its two filters.
#include "backend/backend_context.h"
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/routes/question_search_routes.h"
#include "backend/routes/session_routes.h"
#include "backend/state/keyword_search_state.h"
#include "backend/state/question_tools_state.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// What the searchable questions are: the sample bank, unless a test or benchmark gave others.
struct KeywordSearchStore
{
    // When set, these questions are searched instead of bank.questions.
    std::shared_ptr<const QList<BankQuestion>> questions;
    // Built on the first search and dropped by setSearchableQuestions, so the next search rebuilds
    // it from the new list.
    std::shared_ptr<const KeywordSearchIndex> index;

    const KeywordSearchIndex &indexOf(const QuestionBank &bank)
    {
        // Built from questions when they are set, and from the bank's questions otherwise.
        if (!index)
            index = std::make_shared<KeywordSearchIndex>(questions ? *questions : bank.questions);
        return *index;
    }
};

// A skip value: a decimal integer from 0 on.
std::optional<qsizetype> skipOf(const BackendCall &call)
{
    bool ok = false;
    const QString text = call.queryValue("skip").value_or(u"0"_s);
    const qsizetype skip = text.toLongLong(&ok);
    // A missing skip counts as 0; a negative value such as -1 or non-numeric text gives nullopt
    // and so a 400.
    return ok && skip >= 0 ? std::optional<qsizetype>(skip) : std::nullopt;
}

BackendReply questionsWithNotes(BackendContext &context, const BackendCall &call)
{
    const std::optional<qsizetype> skip = skipOf(call);
    if (!skip)
        return badRequest();
    const auto caller = context.caller(call);
    const QuestionBank &bank = context.bank();
    QJsonArray page;
    qsizetype position = 0;
    // Walks the noted ids in ascending order, as std::set keeps them. Missing ids and text pages
    // do not count toward skip. Example: skip 10 returns the 11th to 20th counted questions.
    for (const qint64 id : sessionroutes::questionsWithNote(caller)) {
        const BankQuestion *question = bank.find(id);
        if (!question || question->isTextPage())
            continue;
        if (position++ < *skip)
            continue;
        // Stops once a page holds pageSize questions.
        if (page.size() == questionsearch::pageSize)
            break;
        page.append(questionsearch::userQuestionJson(caller, *question));
    }
    return jsonArray(page);
}

BackendReply searchQuestions(BackendContext &context, const BackendCall &call)
{
    const std::optional<QString> keyword = call.queryValue("filter");
    if (!keyword)
        return badRequest();
    // Each filter is on only when its value is exactly "true"; any other value or an absent one
    // means off.
    const bool hasNotes = call.queryValue("hasNotes") == u"true"_s;
    const bool isHidden = call.queryValue("isHidden") == u"true"_s;
    const auto caller = context.caller(call);
    const QuestionHistory &history = sessionroutes::historyOf(caller);
    // The set of noted questions is built only when the note filter is on.
    const std::set<qint64> withNote = hasNotes ? sessionroutes::questionsWithNote(caller) : std::set<qint64>();
    QJsonArray results;
    for (const BankQuestion *question :
         caller->module<KeywordSearchStore>().indexOf(context.bank()).matching(*keyword)) {
        if (hasNotes && !withNote.contains(question->id))
            continue;
        if (isHidden && !history.hidden.contains(question->id))
            continue;
        results.append(questionsearch::userQuestionJson(caller, *question));
    }
    return jsonArray(results);
}

}  // namespace

namespace questionsearch {

QJsonObject userQuestionJson(const CallerState &caller, const BankQuestion &question)
{
    // Starts from the session JSON with the caller's history, then lets questiontools add the
    // user's own data for the question.
    QJsonObject json = sessionroutes::questionJson(question, sessionroutes::historyOf(caller));
    questiontools::decorateQuestion(json, question.type, &questiontools::userOf(caller));
    return json;
}

void setSearchableQuestions(LocalBackend &backend, QList<BankQuestion> questions)
{
    // The state handle stays held while both pointers are replaced.
    auto locked = backend.context().state();
    KeywordSearchStore &store = locked->module<KeywordSearchStore>();
    store.questions = std::make_shared<const QList<BankQuestion>>(std::move(questions));
    // Resetting the index makes the next search rebuild it over the new questions.
    store.index.reset();
}

}  // namespace questionsearch

void registerQuestionSearchRoutes(BackendContext &context)
{
    context.get("/questions/hasnote", Guard::xKeyAndToken, context.bound(questionsWithNotes));
    context.get("/questions", Guard::xKeyAndToken, context.bound(searchQuestions));
}
