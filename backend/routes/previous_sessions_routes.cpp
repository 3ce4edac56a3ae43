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
    return BackendReply::error(404, "session_not_found");
}

// --- Sample history of the demo account ----------------------------------------------------

// The first `count` questions (no text page) of a module of the bank.
QList<qint64> sampleQuestions(const QuestionBank &bank, const QString &module, int count)
{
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
    return modules.at(std::min<qsizetype>(index, modules.size() - 1)).toObject().value("name"_L1).toString();
}

// Three sessions played in the past: a finished classic one with wrong answers, an abandoned
// one and one left running on another computer (no resume data here).
void seedSampleHistory(const QuestionBank &bank, SessionStore &store, const QString &accountId)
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
    const QList<Sample> samples = {
        {0, u"Classique"_s, 10, 12,
         {u"Juste"_s, u"Juste"_s, u"Fausse"_s, u"Juste"_s, u"Fausse"_s, u"Juste"_s, u"Juste"_s, u"Juste"_s}, true, false},
        {1, u"Revision"_s, 8, 5, {u"Consultee"_s, u"Consultee"_s}, false, true},
        {2, u"Classique"_s, 6, 1, {u"Juste"_s, u"Fausse"_s}, false, false},
    };
    for (const Sample &sample : samples) {
        BackendSession session;
        session.id = ++store.lastSessionId;
        session.accountId = accountId;
        session.module = moduleAt(bank, sample.module);
        session.mode = sample.mode;
        session.questionIds = sampleQuestions(bank, *session.module, sample.questions);
        session.start = now.addDays(-sample.daysAgo).addSecs(-3600);
        for (qsizetype i = 0; i < sample.answers.size() && i < session.questionIds.size(); ++i)
            session.answers.insert(session.questionIds[i], RecordedAnswer{sample.answers[i], 40 + int(i) * 7});
        if (sample.terminated)
            session.end = session.start.addSecs(900);
        session.abandoned = sample.abandoned;
        store.sessions.emplace(session.id, session);
    }
}

// --- Routes --------------------------------------------------------------------------------

BackendReply listSessions(BackendContext &context, const BackendCall &call)
{
    auto locked = context.state();
    SessionStore &store = locked->module<SessionStore>();
    PreviousSessionsState &history = locked->module<PreviousSessionsState>();
    if (!history.seededAccounts.contains(call.accountId)) {
        history.seededAccounts.insert(call.accountId);
        const BackendAccount *demo = locked->findByEmail(QString::fromLatin1(sample::demoEmail));
        if (locked->sampleData && demo && demo->id == call.accountId)
            seedSampleHistory(context.bank(), store, call.accountId);
    }
    QList<const BackendSession *> own;
    for (const auto &[id, session] : store.sessions) {
        if (session.accountId == call.accountId)
            own.append(&session);
    }
    // Newest first.
    std::stable_sort(own.begin(), own.end(), [](const BackendSession *a, const BackendSession *b) {
        return a->start != b->start ? a->start > b->start : a->id > b->id;
    });
    QJsonArray list;
    for (const BackendSession *session : std::as_const(own)) {
        QJsonObject o = sessionroutes::statistics(*session, context.bank());
        o.insert(u"module"_s, jsonTextOrNull(session->module));
        o.insert(u"visitedQuestions"_s, int(session->answers.size()));
        if (session->abandoned)
            o.insert(u"state"_s, u"Abandonnee"_s);
        list.append(o);
    }
    return BackendReply::bytes(QJsonDocument(list).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

BackendReply deleteSession(BackendContext &context, const BackendCall &call)
{
    auto locked = context.state();
    SessionStore &store = locked->module<SessionStore>();
    const BackendSession *session = sessionroutes::ownSession(store, call);
    if (!session)
        return sessionNotFound();
    store.sessions.erase(session->id);
    return BackendReply::ok();
}

// The questions of a restart: all of them, or those answered wrongly, each clinical-case
// question after its case's text page.
QList<qint64> restartQuestions(const QuestionBank &bank, const BackendSession &session, bool failedOnly)
{
    if (!failedOnly)
        return session.questionIds;
    QList<qint64> ids;
    std::optional<qint64> textPage;  // the text page of the case being walked through
    bool textPageAdded = false;
    for (const qint64 id : session.questionIds) {
        const BankQuestion *q = bank.find(id);
        if (q->isTextPage()) {
            textPage = id;
            textPageAdded = false;
            continue;
        }
        const auto answer = session.answers.constFind(id);
        if (answer == session.answers.constEnd() || answer->answer != "Fausse"_L1)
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
    if (!failedOnly || (*failedOnly != "true"_L1 && *failedOnly != "false"_L1))
        return badRequest();
    auto locked = context.state();
    SessionStore &store = locked->module<SessionStore>();
    const BackendSession *old = sessionroutes::ownSession(store, call);
    if (!old)
        return sessionNotFound();
    BackendSession session;
    session.questionIds = restartQuestions(context.bank(), *old, *failedOnly == "true"_L1);
    if (session.questionIds.isEmpty())
        return notFound();
    session.id = ++store.lastSessionId;
    session.accountId = call.accountId;
    session.module = old->module;
    session.mode = old->mode;
    session.start = QDateTime::currentDateTimeUtc();
    store.sessions.emplace(session.id, session);
    return BackendReply::bytes(QByteArray::number(session.id), "application/json; charset=utf-8");
}

}  // namespace

void registerPreviousSessionsRoutes(BackendContext &context)
{
    context.get("/sessions", Guard::xKeyAndToken, context.bound(listSessions));
    context.del("/sessions/{id}/cancel", Guard::xKeyAndToken, context.bound(deleteSession));
    context.post("/sessions/{id}/restart", Guard::xKeyAndToken, context.bound(restartSession));
}
