// The history of sessions: the user's sessions with their figures and states, the deletion of
// one, and its restart with all of its questions or only those answered wrongly.
#include "backend/backend_context.h"
#include "backend/data/question_bank.h"
#include "backend/routes/session_routes.h"
#include "backend/state/previous_sessions_state.h"
#include "backend/state/sample_data.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

BackendReply sessionNotFound()
{
    // The 404 shared by delete and restart when ownSession finds nothing.
    return BackendReply::error(404, "session_not_found");
}

// --- Sample history of the demo account ----------------------------------------------------

// The first `count` questions (no text page) of a module of the bank.
QList<qint64> sampleQuestions(const QuestionBank &bank, const QString &module, int count)
{
    // Stops at count ids or at the end of the bank, so a module with fewer eligible questions
    // gives a shorter list.
    QList<qint64> ids;
    for (const BankQuestion &q : bank.questions) {
        if (ids.size() == count)
            break;
        if (q.module == module && !q.isCasClinique())
            ids.append(q.id);
    }
    return ids;
}

QString moduleAt(const QuestionBank &bank, int index)
{
    const QJsonArray &modules = bank.modules;
    // The index is clamped to the last module, so a bank with only two modules gives the third
    // sample the same module as the second.
    return modules.at(std::min<qsizetype>(index, modules.size() - 1)).toObject().value("name"_L1).toString();
}

// Three sessions played in the past: a finished classic one with wrong answers, an abandoned
// one and one left running on another computer (no resume data here).
void seedSampleHistory(const QuestionBank &bank, SessionStore &store, const BackendAccount &owner)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Sample
    {
        int module;
        QString mode;
        int questions;
        int daysAgo;
        QStringList answers;  // in question order; missing ones are not answered
        bool terminated;
        bool abandoned;
    };
    // Each entry gives the module index, mode, question count, days in the past, answers, whether
    // it ended, and whether it was abandoned.
    const QList<Sample> samples = {
        {0,
         u"Classique"_s,
         10,
         12,
         {u"Juste"_s, u"Juste"_s, u"Fausse"_s, u"Juste"_s, u"Fausse"_s, u"Juste"_s, u"Juste"_s, u"Juste"_s},
         true,
         false},
        {1, u"Revision"_s, 8, 5, {u"Consultee"_s, u"Consultee"_s}, false, true},
        {2, u"Classique"_s, 6, 1, {u"Juste"_s, u"Fausse"_s}, false, false},
    };
    for (const Sample &sample : samples) {
        BackendSession &session = store.add(owner);
        session.module = moduleAt(bank, sample.module);
        session.mode = sample.mode;
        session.setQuestions(sampleQuestions(bank, *session.module, sample.questions), bank);
        // Starts daysAgo days plus one hour before now; the first sample starts 12 days and 1 hour
        // ago.
        session.start = now.addDays(-sample.daysAgo).addSecs(-3600);
        const QList<qint64> ids = session.questionIds();
        // Records no more answers than the session has questions. The second value of answer i is
        // 40 + 7i, so the third answer gets 54.
        for (qsizetype i = 0; i < sample.answers.size() && i < ids.size(); ++i)
            session.record(ids[i], RecordedAnswer{sample.answers[i], 40 + int(i) * 7});
        // Finished samples end 900 seconds, which is 15 minutes, after their start; the others
        // keep no end.
        if (sample.terminated)
            session.end = session.start.addSecs(900);
        session.abandoned = sample.abandoned;
    }
}

// --- Routes --------------------------------------------------------------------------------

BackendReply listSessions(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    SessionStore &store = caller->module<SessionStore>();
    PreviousSessionsState &history = caller->module<PreviousSessionsState>();
    // The account is marked before the sample-data and address check, so seeding is tried once per
    // account. An account that does not qualify then is not looked at again.
    if (!history.seededAccounts.contains(call.accountId)) {
        history.seededAccounts.insert(call.accountId);
        if (caller->sampleData && caller.account().email == QLatin1StringView(sample::demoEmail))
            seedSampleHistory(context.bank(), store, caller.account());
    }
    QList<const BackendSession *> own;
    for (const qint64 id : store.sessionsOf(call.accountId))
        own.append(&store.sessions.at(id));
    // Newest first.
    std::stable_sort(own.begin(), own.end(), [](const BackendSession *a, const BackendSession *b) {
        // Equal start times fall back to the larger id first, so of two sessions started at the
        // same instant, the one added later is listed first.
        return a->start != b->start ? a->start > b->start : a->id > b->id;
    });
    QJsonArray list;
    for (const BackendSession *session : std::as_const(own)) {
        QJsonObject o = sessionroutes::statistics(*session);
        o.insert(u"module"_s, jsonTextOrNull(session->module));
        // visitedQuestions counts recorded answers, not questions. For an abandoned session,
        // "Abandonnee" replaces any state that statistics() set.
        o.insert(u"visitedQuestions"_s, int(session->answers().size()));
        if (session->abandoned)
            o.insert(u"state"_s, u"Abandonnee"_s);
        list.append(o);
    }
    return BackendReply::bytes(QJsonDocument(list).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

BackendReply deleteSession(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    SessionStore &store = caller->module<SessionStore>();
    const BackendSession *session = sessionroutes::ownSession(store, call);
    if (!session)
        return sessionNotFound();
    // The session is erased by id; the session pointer must not be used after this line.
    store.erase(session->id);
    return BackendReply::ok();
}

// The questions of a restart with only those answered wrongly, each clinical-case question
// after its case's text page.
QList<qint64> failedQuestions(const QuestionBank &bank, const BackendSession &session)
{
    QList<qint64> ids;
    std::optional<qint64> textPage;  // the text page of the case being walked through
    bool textPageAdded = false;
    // Walks the old session in order and remembers each text page as not yet added, so the next
    // wrongly answered clinical-case question brings it in exactly once. Example: for text page T
    // then A and B both wrong, the result is T, A, B; with only B wrong it is T, B; with neither
    // wrong, T is dropped.
    for (const qint64 id : session.questionIds()) {
        const BankQuestion *q = bank.find(id);
        if (q->isTextPage()) {
            textPage = id;
            textPageAdded = false;
            continue;
        }
        const auto answer = session.answers().constFind(id);
        // Unanswered questions, and answers other than "Fausse", are left out.
        if (answer == session.answers().constEnd() || answer->answer != "Fausse"_L1)
            continue;
        if (q->isCasClinique() && textPage && !textPageAdded) {
            ids.append(*textPage);
            textPageAdded = true;
        }
        ids.append(id);
    }
    return ids;
}

BackendReply restartSession(BackendContext &context, const BackendCall &call)
{
    const std::optional<QString> failedOnly = call.queryValue("failedOnly");
    // failedOnly must be present and exactly "true" or "false"; anything else is a 400.
    if (!failedOnly || (*failedOnly != "true"_L1 && *failedOnly != "false"_L1))
        return badRequest();
    const auto caller = context.caller(call);
    SessionStore &store = caller->module<SessionStore>();
    const BackendSession *old = sessionroutes::ownSession(store, call);
    if (!old)
        return sessionNotFound();
    // All of its questions, or only those answered wrongly.
    const bool failedOnlyAsked = *failedOnly == "true"_L1;
    const QList<qint64> failed = failedOnlyAsked ? failedQuestions(context.bank(), *old) : QList<qint64>();
    // When no question was answered wrongly, the reply is 404 and no session is created.
    if (failedOnlyAsked && failed.isEmpty())
        return notFound();
    BackendSession &session = store.add(caller.account());
    if (failedOnlyAsked)
        session.setQuestions(failed, context.bank());
    else
        session.setQuestions(old->pages(), old->questionCount());
    session.module = old->module;
    // Module and mode carry over from the old session; the reply is the new id as a bare number.
    session.mode = old->mode;
    return BackendReply::bytes(QByteArray::number(session.id), "application/json; charset=utf-8");
}

}  // namespace

void registerPreviousSessionsRoutes(BackendContext &context)
{
    context.get("/sessions", Guard::xKeyAndToken, context.bound(listSessions));
    context.del("/sessions/{id}/cancel", Guard::xKeyAndToken, context.bound(deleteSession));
    context.post("/sessions/{id}/restart", Guard::xKeyAndToken, context.bound(restartSession));
}
