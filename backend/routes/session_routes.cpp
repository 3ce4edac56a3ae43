// The module data and the session calls: counting the questions that match a filter,
// starting a session, its questions, its answers, its end, and the sign-in check the player
// makes every 30 seconds.
#include "backend/routes/session_routes.h"

#include "backend/backend_context.h"
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/state/question_tools_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

using sessionroutes::questionJson;

namespace {

// --- The session filter ------------------------------------------------------------------

struct Filter
{
    QSet<qint64> courses;
    QSet<qint64> years;
    QSet<qint64> sources;
    bool yearExam = false;
    bool catchingUp = false;
    bool addCasCliniques = false;
    QString additionalFilter;
    QString mode;
    QString displayOrder;
};

const QStringList additionalFilters = {u"Toutes"_s, u"Deja_Consultees"_s, u"Deja_Consultees_Fausses"_s,
                                       u"Deja_Consultees_Justes"_s, u"Non_Consultees"_s, u"Avec_Notes"_s};
const QStringList modes = {u"Classique"_s, u"Revision"_s};
const QStringList displayOrders = {u"PlusRecent"_s, u"Aleatoire"_s};

std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (std::floor(d) != d || std::fabs(d) > 9007199254740992.0)
        return std::nullopt;
    return qint64(d);
}

std::optional<QSet<qint64>> integerSet(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QSet<qint64> out;
    for (const QJsonValue &element : value.toArray()) {
        const std::optional<qint64> integer = integerOf(element);
        if (!integer)
            return std::nullopt;
        out.insert(*integer);
    }
    return out;
}

std::optional<QString> oneOf(const QJsonValue &value, const QStringList &allowed)
{
    if (!value.isString() || !allowed.contains(value.toString()))
        return std::nullopt;
    return value.toString();
}

// The nine keys, each present with its type; anything else is a bad request.
std::optional<Filter> parseFilter(const std::optional<QJsonObject> &body)
{
    if (!body)
        return std::nullopt;
    const QJsonObject &o = *body;
    const auto courses = integerSet(o.value("courses"_L1));
    const auto years = integerSet(o.value("years"_L1));
    const auto sources = integerSet(o.value("sources"_L1));
    const QJsonValue yearExam = o.value("yearExam"_L1);
    const QJsonValue catchingUp = o.value("catchingUp"_L1);
    const QJsonValue addCasCliniques = o.value("addCasCliniques"_L1);
    const auto additionalFilter = oneOf(o.value("additionalFilter"_L1), additionalFilters);
    const auto mode = oneOf(o.value("mode"_L1), modes);
    const auto displayOrder = oneOf(o.value("displayOrder"_L1), displayOrders);
    if (!courses || !years || !sources || !yearExam.isBool() || !catchingUp.isBool() || !addCasCliniques.isBool()
        || !additionalFilter || !mode || !displayOrder)
        return std::nullopt;
    return Filter{*courses, *years, *sources, yearExam.toBool(), catchingUp.toBool(), addCasCliniques.toBool(),
                  *additionalFilter, *mode, *displayOrder};
}

// --- Choosing the questions of a session ---------------------------------------------------

// A question alone, or a clinical case: its text page followed by its chosen questions.
struct Unit
{
    int year = 0;
    QList<const BankQuestion *> records;

    int questionCount() const
    {
        return int(std::count_if(records.cbegin(), records.cend(), [](const BankQuestion *q) { return !q->isTextPage(); }));
    }
};

bool matchesPaper(const BankQuestion &q, const Filter &filter)
{
    return filter.courses.contains(q.courseId) && filter.years.contains(q.year) && filter.sources.contains(q.sourceId)
           && (q.catchingUp ? filter.catchingUp : filter.yearExam);
}

bool matchesHistory(const BankQuestion &q, const Filter &filter, const QuestionHistory &history)
{
    if (history.hidden.contains(q.id))
        return false;
    const QString &f = filter.additionalFilter;
    const auto last = history.lastAnswers.constFind(q.id);
    const bool visited = last != history.lastAnswers.constEnd();
    if (f == "Deja_Consultees"_L1)
        return visited;
    if (f == "Deja_Consultees_Fausses"_L1)
        return visited && *last == "Fausse"_L1;
    if (f == "Deja_Consultees_Justes"_L1)
        return visited && *last == "Juste"_L1;
    if (f == "Non_Consultees"_L1)
        return !visited;
    if (f == "Avec_Notes"_L1)
        return history.notes.contains(q.id);
    return true;  // "Toutes"
}

// The units that match, in the bank's order. Only the units of the chosen courses are looked
// at (the bank is indexed by course when it is loaded).
QList<Unit> matchingUnits(const QuestionBank &bankIndex, const Filter &filter, const QuestionHistory &history)
{
    const QList<BankQuestion> &bank = bankIndex.questions;
    QList<qsizetype> starts;
    for (const qint64 course : filter.courses)
        starts += bankIndex.unitStartsOf(course);
    std::sort(starts.begin(), starts.end());
    QList<Unit> units;
    for (const qsizetype i : std::as_const(starts)) {
        const BankQuestion &q = bank[i];
        if (!q.isCasClinique()) {
            if (matchesPaper(q, filter) && matchesHistory(q, filter, history))
                units.append(Unit{q.year, {&q}});
            continue;
        }
        // A clinical case: the text page comes first, its questions right after it.
        if (!filter.addCasCliniques || !matchesPaper(q, filter))
            continue;
        Unit unit{q.year, {&q}};
        for (qsizetype j = i + 1; j < bank.size() && bank[j].casCliniqueId == q.casCliniqueId; ++j) {
            if (matchesHistory(bank[j], filter, history))
                unit.records.append(&bank[j]);
        }
        if (unit.questionCount() > 0)
            units.append(unit);
    }
    return units;
}

int questionCount(const QList<Unit> &units)
{
    int count = 0;
    for (const Unit &unit : units)
        count += unit.questionCount();
    return count;
}

void order(QList<Unit> &units, const QString &displayOrder, qint64 seed)
{
    if (displayOrder == "Aleatoire"_L1) {
        std::mt19937_64 random(static_cast<std::uint64_t>(seed));
        std::shuffle(units.begin(), units.end(), random);
    } else {
        std::stable_sort(units.begin(), units.end(), [](const Unit &a, const Unit &b) { return a.year > b.year; });
    }
}

// --- Answers -------------------------------------------------------------------------------

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

BackendReply integerReply(qint64 value)
{
    return BackendReply::bytes(QByteArray::number(value), "application/json; charset=utf-8");
}

// The caller's own session named in the path, or nullptr.
BackendSession *ownSession(SessionStore &store, const BackendCall &call)
{
    const std::optional<qint64> id = decimal(call.param("id"));
    if (!id)
        return nullptr;
    const auto it = store.sessions.find(*id);
    return it == store.sessions.end() || it->second.accountId != call.accountId ? nullptr : &it->second;
}

QString mention(int note)
{
    if (note >= 90)
        return u"Excellent"_s;
    if (note >= 80)
        return u"Très bien"_s;
    if (note >= 70)
        return u"Bien"_s;
    if (note >= 60)
        return u"Assez bien"_s;
    if (note >= 50)
        return u"Passable"_s;
    return u"Insuffisant"_s;
}

QJsonObject statisticsJson(const BackendSession &session, const QuestionBank &bank)
{
    const int questionsNumber = int(std::count_if(session.questionIds.cbegin(), session.questionIds.cend(),
                                                  [&bank](qint64 id) { return !bank.find(id)->isTextPage(); }));
    int correct = 0;
    int wrong = 0;
    // Each time fits an int; their sum may not.
    qint64 duration = session.readingTotal;
    for (const RecordedAnswer &answer : session.answers) {
        correct += answer.answer == "Juste"_L1;
        wrong += answer.answer == "Fausse"_L1;
        duration += answer.duration;
    }
    const int note = questionsNumber ? int(std::lround(100.0 * correct / questionsNumber)) : 0;
    const double durationOnQuestion =
        questionsNumber ? std::round(100.0 * duration / questionsNumber) / 100.0 : 0.0;
    return {
        {u"id"_s, session.id},
        {u"questionsNumber"_s, questionsNumber},
        {u"questionsNotAnswered"_s, questionsNumber - correct - wrong},
        {u"correctAnswers"_s, correct},
        {u"wrongAnswers"_s, wrong},
        {u"note"_s, note},
        {u"mention"_s, mention(note)},
        {u"module"_s, session.module.value_or(QString())},
        {u"state"_s, session.isTerminated() ? u"Terminee"_s : u"EnCours"_s},
        {u"mode"_s, session.mode},
        {u"start"_s, session.start.toString(Qt::ISODate)},
        {u"end"_s, session.end ? session.end->toString(Qt::ISODate) : QString()},
        {u"duration"_s, duration},
        {u"durationOnQuestion"_s, durationOnQuestion},
    };
}

// A JSON array of answers as the player sends them, each about a question of the session.
std::optional<QMap<qint64, RecordedAnswer>> parseAnswers(const QByteArray &body, const BackendSession &session)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isArray())
        return std::nullopt;
    static const QStringList words = {u"Juste"_s, u"Fausse"_s, u"Consultee"_s};
    QMap<qint64, RecordedAnswer> answers;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject o = value.toObject();
        const std::optional<qint64> questionId = integerOf(o.value("questionId"_L1));
        const std::optional<qint64> duration = integerOf(o.value("duration"_L1));
        const std::optional<QString> word = oneOf(o.value("answer"_L1), words);
        if (!questionId || !session.questionIds.contains(*questionId) || !duration || *duration < 0
            || *duration > std::numeric_limits<int>::max() || !word)
            return std::nullopt;
        answers.insert(*questionId, RecordedAnswer{*word, int(*duration)});
    }
    return answers;
}

// --- Routes --------------------------------------------------------------------------------

BackendReply moduleData(const BackendContext &context)
{
    const QuestionBank &bank = context.bank();
    return BackendReply::json({{u"modules"_s, bank.modules}, {u"sources"_s, bank.sources}, {u"years"_s, bank.years}});
}

BackendReply countQuestions(BackendContext &context, const BackendCall &call)
{
    const std::optional<Filter> filter = parseFilter(call.jsonObject());
    if (!filter)
        return badRequest();
    auto locked = context.state();
    const QuestionHistory &history = locked->module<SessionStore>().histories[call.accountId];
    return integerReply(questionCount(matchingUnits(context.bank(), *filter, history)));
}

BackendReply startSession(BackendContext &context, const BackendCall &call)
{
    const std::optional<Filter> filter = parseFilter(call.jsonObject());
    if (!filter)
        return badRequest();
    auto locked = context.state();
    SessionStore &store = locked->module<SessionStore>();
    QList<Unit> units = matchingUnits(context.bank(), *filter, store.histories[call.accountId]);
    if (questionCount(units) == 0)
        return notFound();
    BackendSession session;
    session.id = ++store.lastSessionId;
    order(units, filter->displayOrder, session.id);
    session.accountId = call.accountId;
    session.module = units.constFirst().records.constFirst()->module;
    session.mode = filter->mode;
    session.start = QDateTime::currentDateTimeUtc();
    for (const Unit &unit : units) {
        for (const BankQuestion *q : unit.records)
            session.questionIds.append(q->id);
    }
    store.sessions.emplace(session.id, session);
    return integerReply(session.id);
}

BackendReply sessionQuestions(BackendContext &context, const BackendCall &call)
{
    auto locked = context.state();
    SessionStore &store = locked->module<SessionStore>();
    const BackendSession *session = ownSession(store, call);
    if (!session)
        return notFound();
    const QuestionHistory &history = store.histories[call.accountId];
    QJsonArray answered;
    QJsonArray questions;
    for (const qint64 id : session->questionIds) {
        const auto answer = session->answers.constFind(id);
        // Every question with a recorded answer, "Consultee" included.
        if (answer != session->answers.constEnd())
            answered.append(id);
        const BankQuestion &q = *context.bank().find(id);
        QJsonObject question = questionJson(q, history);
        questiontools::decorateQuestion(question, q.type, &locked->module<QuestionToolsStore>().users[call.accountId]);
        questions.append(question);
    }
    return BackendReply::json({
        {u"id"_s, session->id},
        {u"module"_s, textOrNull(session->module)},
        {u"sessionMode"_s, session->mode},
        {u"hideQuestionType"_s, history.hideQuestionType},
        {u"warningTimeAt"_s, history.warningTimeAt},
        {u"questionsAnswred"_s, answered},
        {u"questions"_s, questions},
    });
}

BackendReply submitAnswers(BackendContext &context, const BackendCall &call)
{
    auto locked = context.state();
    SessionStore &store = locked->module<SessionStore>();
    BackendSession *session = ownSession(store, call);
    if (!session)
        return notFound();
    const std::optional<qint64> readingTotal = decimal(call.param("readingTotal"));
    if (!readingTotal || *readingTotal > std::numeric_limits<int>::max())
        return badRequest();
    if (session->isTerminated())
        return BackendReply::error(400, "session_terminated");
    const std::optional<QMap<qint64, RecordedAnswer>> answers = parseAnswers(call.body, *session);
    if (!answers)
        return badRequest();
    QuestionHistory &history = store.histories[call.accountId];
    for (auto it = answers->cbegin(); it != answers->cend(); ++it) {
        session->answers.insert(it.key(), it.value());
        history.lastAnswers.insert(it.key(), it.value().answer);
    }
    session->readingTotal = int(*readingTotal);
    return BackendReply::ok();
}

BackendReply terminateSession(BackendContext &context, const BackendCall &call)
{
    auto locked = context.state();
    BackendSession *session = ownSession(locked->module<SessionStore>(), call);
    if (!session)
        return notFound();
    if (!session->isTerminated())
        session->end = QDateTime::currentDateTimeUtc();
    return BackendReply::json(statisticsJson(*session, context.bank()));
}

QuestionHistory &historyOf(BackendState &state, const QString &email)
{
    const BackendAccount *account = state.findByEmail(email);
    if (!account)
        throw std::invalid_argument("no account for that e-mail address");
    return state.module<SessionStore>().histories[account->id];
}

}  // namespace

void SessionStore::forget(const QString &accountId)
{
    std::erase_if(sessions, [&accountId](const auto &entry) { return entry.second.accountId == accountId; });
    histories.erase(accountId);
}

QJsonObject sessionroutes::questionJson(const BankQuestion &q, const QuestionHistory &history)
{
    QJsonObject o{
        {u"id"_s, q.id},
        {u"module"_s, q.module},
        {u"hasPictures"_s, false},
        {u"year"_s, q.year},
        {u"catchingUp"_s, q.catchingUp},
        {u"course"_s, q.course},
        {u"text"_s, q.text},
        {u"correctAnswers"_s, q.correctAnswers},
        {u"customAnswers"_s, QString()},
        {u"hasNote"_s, history.notes.contains(q.id)},
        {u"isReported"_s, false},
        {u"note"_s, history.notes.value(q.id)},
        {u"hasAttachments"_s, false},
        {u"isHidden"_s, history.hidden.contains(q.id)},
        {u"attachmentsTotal"_s, 0},
        {u"isCasClinique"_s, q.isCasClinique()},
        {u"casCliniqueId"_s, q.casCliniqueId.value_or(0)},
        {u"orderCasClinique"_s, q.orderCasClinique},
        {u"casCliniqueTotalQuestion"_s, q.casCliniqueTotalQuestion},
        {u"type"_s, q.type},
        {u"customType"_s, q.type},
        {u"listesFavoris"_s, QJsonArray()},
    };
    for (const QString &letter : {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}) {
        const auto it = q.propositions.constFind(letter);
        o.insert(u"proposition"_s + letter,
                 it == q.propositions.constEnd() ? QJsonValue(QJsonValue::Null) : QJsonValue(*it));
    }
    return o;
}

void registerSessionRoutes(BackendContext &context)
{
    context.get("/data", Guard::xKeyAndToken, [&context](const BackendCall &) { return moduleData(context); });
    context.post("/sessions/questionsnumber", Guard::xKeyAndToken, context.bound(countQuestions));
    context.post("/sessions/start", Guard::xKeyAndToken, context.bound(startSession));
    context.get("/sessions/{id}/questions", Guard::xKeyAndToken, context.bound(sessionQuestions));
    context.put("/sessions/{id}/answers/{readingTotal}", Guard::xKeyAndToken, context.bound(submitAnswers));
    context.post("/sessions/{id}/terminate", Guard::xKeyAndToken, context.bound(terminateSession));
    context.get("/token/istokenalive", Guard::xKeyAndToken, [](const BackendCall &) { return BackendReply::ok(); });
}

namespace sessionroutes {

QJsonObject statistics(const BackendSession &session, const QuestionBank &bank)
{
    return statisticsJson(session, bank);
}

BackendSession *ownSession(SessionStore &store, const BackendCall &call)
{
    return ::ownSession(store, call);
}

std::optional<BackendSession> session(LocalBackend &backend, qint64 sessionId)
{
    auto locked = backend.context().state();
    const SessionStore &store = locked->module<SessionStore>();
    const auto it = store.sessions.find(sessionId);
    return it == store.sessions.end() ? std::nullopt : std::optional<BackendSession>(it->second);
}

void setNote(LocalBackend &backend, const QString &email, qint64 questionId, const QString &note)
{
    historyOf(*backend.context().state(), email).notes.insert(questionId, note);
}

void setHidden(LocalBackend &backend, const QString &email, qint64 questionId)
{
    historyOf(*backend.context().state(), email).hidden.insert(questionId);
}

void setLastAnswer(LocalBackend &backend, const QString &email, qint64 questionId, const QString &answer)
{
    historyOf(*backend.context().state(), email).lastAnswers.insert(questionId, answer);
}

std::optional<int> questionCount(LocalBackend &backend, const QString &email, const QJsonObject &filter)
{
    const std::optional<Filter> parsed = parseFilter(filter);
    if (!parsed)
        return std::nullopt;
    auto locked = backend.context().state();
    return ::questionCount(matchingUnits(backend.context().bank(), *parsed, historyOf(*locked, email)));
}

void setSessionSettings(LocalBackend &backend, const QString &email, bool hideQuestionType, int warningTimeAt)
{
    QuestionHistory &history = historyOf(*backend.context().state(), email);
    history.hideQuestionType = hideQuestionType;
    history.warningTimeAt = warningTimeAt;
}

qint64 createSession(LocalBackend &backend, const QString &email, const QList<qint64> &questionIds, const QString &mode)
{
    auto locked = backend.context().state();
    const BackendAccount *account = locked->findByEmail(email);
    if (!account)
        throw std::invalid_argument("no account for that e-mail address");
    SessionStore &store = locked->module<SessionStore>();
    BackendSession session;
    session.id = ++store.lastSessionId;
    session.accountId = account->id;
    session.module = backend.context().bank().find(questionIds.constFirst())->module;
    session.mode = mode;
    session.start = QDateTime::currentDateTimeUtc();
    session.questionIds = questionIds;
    store.sessions.emplace(session.id, session);
    return session.id;
}

void setAnswers(LocalBackend &backend, qint64 sessionId, const QMap<qint64, RecordedAnswer> &answers)
{
    backend.context().state()->module<SessionStore>().sessions.at(sessionId).answers = answers;
}

}  // namespace sessionroutes
