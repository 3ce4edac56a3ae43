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
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

using sessionroutes::questionJson;

namespace {

// --- The session filter ------------------------------------------------------------------

// The consultation filter, in the order of additionalFilters.
enum class Consultation { all, visited, visitedWrong, visitedRight, notVisited, withNotes };

// The parsed body of a count or start request. The three id sets name the courses, years and
// sources a paper must belong to; yearExam and catchingUp enable the two kinds of paper; mode is
// copied onto the session; displayOrder picks the page order.
struct Filter
{
    QSet<qint64> courses;
    QSet<qint64> years;
    QSet<qint64> sources;
    bool yearExam = false;
    bool catchingUp = false;
    bool addCasCliniques = false;
    Consultation consultation = Consultation::all;
    QString mode;
    QString displayOrder;
};

// The order of this list must match Consultation, because parseFilter casts the index to that
// enum. For example, "Avec_Notes" at index 5 becomes withNotes.
const QStringList additionalFilters = {
    u"Toutes"_s,         u"Deja_Consultees"_s, u"Deja_Consultees_Fausses"_s, u"Deja_Consultees_Justes"_s,
    u"Non_Consultees"_s, u"Avec_Notes"_s};
const QStringList modes = {u"Classique"_s, u"Revision"_s};
const QStringList displayOrders = {u"PlusRecent"_s, u"Aleatoire"_s};

// Accepts only a JSON number that is whole and no larger than 2^53 in magnitude, the range in
// which a double holds every integer exactly. So 3.0 gives 3, while 3.5 and the string "3" give
// nothing.
std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (std::floor(d) != d || std::fabs(d) > 9007199254740992.0)
        return std::nullopt;
    return qint64(d);
}

// A single bad element rejects the whole set, and duplicates collapse. An empty array is valid,
// but it takes no papers, so the count is 0.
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

// The match is exact and case-sensitive.
std::optional<QString> oneOf(const QJsonValue &value, const QStringList &allowed)
{
    if (!value.isString() || !allowed.contains(value.toString()))
        return std::nullopt;
    return value.toString();
}

// The nine keys, each present with its type; anything else is a bad request.
std::optional<Filter> parseFilter(const std::optional<QJsonObject> &body)
{
    // A missing key reads as an undefined value, which fails its type check, so every one of the
    // nine keys is required.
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
    // The cast is in range because oneOf has already confirmed the value is in additionalFilters.
    return Filter{*courses,
                  *years,
                  *sources,
                  yearExam.toBool(),
                  catchingUp.toBool(),
                  addCasCliniques.toBool(),
                  Consultation(additionalFilters.indexOf(*additionalFilter)),
                  *mode,
                  *displayOrder};
}

// --- Choosing the questions of a session ---------------------------------------------------
//
// Through the bank's index: the papers of the chosen courses, then their units; the count
// reads the papers' question counts and the user's history, so that neither call reads the
// questions the filter leaves out.

// What the filter reads of the user: the history, and the questions that carry a note (a
// text, photos or both).
struct UserQuestions
{
    // A reference to the caller's history, so the history must outlive this struct.
    const QuestionHistory &history;
    std::set<qint64> noted;
};

// Whether the user's history lets the question into a session.
bool takenByHistory(qint64 id, Consultation consultation, const UserQuestions &user)
{
    const QuestionHistory &history = user.history;
    // Hidden is tested first, so a hidden question stays out under every consultation filter,
    // withNotes included.
    if (history.hidden.contains(id))
        return false;
    switch (consultation) {
    case Consultation::all:
        return true;
    case Consultation::withNotes:
        return user.noted.contains(id);
    default:
        break;
    }
    const auto last = history.lastAnswers.constFind(id);
    const bool visited = last != history.lastAnswers.constEnd();
    switch (consultation) {
    case Consultation::visited:
        return visited;
    case Consultation::visitedWrong:
        // A "Consultee" last answer counts as visited but as neither right nor wrong.
        return visited && *last == "Fausse"_L1;
    case Consultation::visitedRight:
        return visited && *last == "Juste"_L1;
    default:
        return !visited;  // notVisited
    }
}

// The bank's papers the filter takes, one flag each.
std::vector<char> papersTaken(const QuestionBank &bank, const Filter &filter)
{
    // One flag per bank paper, indexed like bank.papers(). Papers of courses that were not chosen
    // stay 0.
    std::vector<char> taken(size_t(bank.papers().size()), 0);
    for (const qint64 course : filter.courses) {
        for (const int index : bank.papersOf(course)) {
            const BankPaper &paper = bank.papers()[index];
            // A paper is taken only when its year and source were both chosen, its own kind is
            // enabled, and it is not a cas clinique unless addCasCliniques is set. For example, a
            // catch-up paper needs filter.catchingUp, whatever yearExam says.
            taken[size_t(index)] = filter.years.contains(paper.year) && filter.sources.contains(paper.sourceId)
                                   && (paper.catchingUp ? filter.catchingUp : filter.yearExam)
                                   && (!paper.casClinique || filter.addCasCliniques);
        }
    }
    return taken;
}

// How many questions a session of that filter holds: those of the taken papers, less those the
// history keeps out, or only those the history names.
int questionCount(const QuestionBank &bank, const Filter &filter, const UserQuestions &user)
{
    const QuestionHistory &history = user.history;
    const std::vector<char> taken = papersTaken(bank, filter);
    // A question (not a text page) of a taken paper, that the history lets in or not.
    const auto counted = [&](qint64 id, bool letIn) {
        const BankQuestion *q = bank.find(id);
        return q && !q->isTextPage() && taken[size_t(bank.units()[bank.unitOf(*q)].paper)]
               && takenByHistory(id, filter.consultation, user) == letIn;
    };
    int count = 0;
    switch (filter.consultation) {
    case Consultation::all:
    case Consultation::notVisited:
        // all and notVisited start from the stored question counts of the taken papers and
        // subtract. Example: taken papers hold 40 questions and 2 of them are hidden, giving 38.
        // Under notVisited, 4 more answered questions in taken papers that are not hidden give 34.
        // Hidden answered ids are skipped in the second loop so they are not subtracted twice.
        for (size_t paper = 0; paper < taken.size(); ++paper)
            count += taken[paper] ? bank.papers()[qsizetype(paper)].questionCount : 0;
        for (const qint64 id : history.hidden)
            count -= counted(id, false);
        if (filter.consultation == Consultation::notVisited) {
            for (auto it = history.lastAnswers.keyBegin(); it != history.lastAnswers.keyEnd(); ++it)
                count -= !history.hidden.contains(*it) && counted(*it, false);
        }
        return count;
    case Consultation::withNotes:
        // Only noted questions are visited, and a hidden one fails takenByHistory.
        for (const qint64 id : user.noted)
            count += counted(id, true);
        return count;
    default:
        // The visited filters walk only the answered questions, so the cost follows the size of
        // the history rather than the size of the bank.
        for (auto it = history.lastAnswers.keyBegin(); it != history.lastAnswers.keyEnd(); ++it)
            count += counted(*it, true);
        return count;
    }
}

// Whether the history keeps no question out under that consultation filter.
bool takesEveryQuestion(Consultation consultation, const QuestionHistory &history)
{
    // When this holds, a session can be described by its paper flags alone. notVisited with no
    // answers at all admits the same questions as all.
    return history.hidden.isEmpty()
           && (consultation == Consultation::all
               || (consultation == Consultation::notVisited && history.lastAnswers.isEmpty()));
}

// Calls `run(from, to)` for each stretch of consecutive places marked in `marks`.
template<typename Run>
void forEachRun(const std::vector<quint64> &marks, Run &&run)
{
    int from = -1;  // where the stretch being read began
    for (size_t word = 0; word < marks.size(); ++word) {
        const quint64 bits = marks[word];
        const int base = int(word * 64);
        int bit = 0;
        while (bit < 64) {
            if (from < 0) {
                const quint64 ahead = bits >> bit;
                if (ahead == 0)
                    break;
                bit += std::countr_zero(ahead);
                from = base + bit;
            }
            // Here the stretch is open: the lowest clear bit at or above bit marks where it ends.
            const quint64 gaps = ~bits >> bit;
            if (gaps == 0)
                break;  // the stretch goes on in the next word
            bit += std::countr_zero(gaps);
            run(from, base + bit);
            from = -1;
        }
    }
    if (from >= 0)
        run(from, int(marks.size() * 64));
}

// The pages of a new session: each unit of the taken papers that the history lets in (a case
// whole, text page first, with those of its questions it lets in), newest exam year first and
// in bank order within a year, or shuffled from `seed`.
SessionPages sessionPages(const QuestionBank &bank, const Filter &filter, const UserQuestions &user, qint64 seed)
{
    const QuestionHistory &history = user.history;
    const std::vector<char> taken = papersTaken(bank, filter);
    // Any displayOrder other than "Aleatoire" orders the pages newest first.
    const bool newestFirst = filter.displayOrder != "Aleatoire"_L1;
    if (takesEveryQuestion(filter.consultation, history)) {
        // Units whole: which papers, never a list of their records.
        QBitArray takenPapers(qsizetype(taken.size()));
        for (size_t index = 0; index < taken.size(); ++index)
            takenPapers.setBit(qsizetype(index), taken[index]);
        // In this path no id list is built; SessionPages produces the ids from the paper flags
        // whenever they are asked for.
        return SessionPages(bank, std::move(takenPapers), newestFirst, seed);
    }
    // Each unit's records are contiguous in both lists, starting at recencyFirst in the recency
    // list or at first in bank order.
    const QList<BankRecord> &records = newestFirst ? bank.recordsByRecency() : bank.records();
    const auto unitAt = [&](int place) -> const BankUnit & {
        return bank.units()[newestFirst ? bank.unitOfRecency(place) : place];
    };
    const auto firstRecordOf = [newestFirst](const BankUnit &unit) {
        return newestFirst ? unit.recencyFirst : unit.first;
    };
    // The taken units (those that hold questions), each marked at its place in the order wanted.
    std::vector<quint64> marks(size_t(bank.units().size() + 63) / 64, 0);
    qsizetype recordCount = 0;
    for (size_t index = 0; index < taken.size(); ++index) {
        if (!taken[index])
            continue;
        const BankPaper &paper = bank.papers()[qsizetype(index)];
        recordCount += paper.recordCount;
        for (const int place : newestFirst ? paper.recencies : paper.units)
            marks[size_t(place) / 64] |= quint64(1) << (place % 64);
    }
    // The history thins units out: the pages it lets in, each unit's where it lies for the shuffle.
    QList<qint64> pages;
    // Every record of the taken papers is an upper bound on the number of pages.
    pages.reserve(recordCount);
    QList<std::pair<qsizetype, qsizetype>> units;
    forEachRun(marks, [&](int from, int to) {
        for (int place = from; place < to; ++place) {
            const BankUnit &unit = unitAt(place);
            const qsizetype first = pages.size();
            bool anyQuestion = false;
            // Text pages are appended without a history check. If no question of the unit
            // survives, the resize removes the unit's pages again, so a lone text page never
            // reaches a session.
            for (qsizetype i = firstRecordOf(unit); i < firstRecordOf(unit) + unit.size; ++i) {
                const BankRecord &record = records[i];
                if (!record.textPage && !takenByHistory(record.id, filter.consultation, user))
                    continue;
                anyQuestion = anyQuestion || !record.textPage;
                pages.append(record.id);
            }
            if (!anyQuestion)
                pages.resize(first);
            else if (!newestFirst)
                units.append({first, pages.size() - first});
        }
    });
    if (newestFirst) {
        pages.squeeze();
        return pages;
    }
    // The seed is the session id, so the same history and filter always give the same order.
    // Shuffling whole units keeps each case together, with its text page first.
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    std::shuffle(units.begin(), units.end(), random);
    QList<qint64> shuffled;
    shuffled.reserve(pages.size());
    for (const auto &[first, size] : std::as_const(units))
        shuffled.append(pages.mid(first, size));
    return shuffled;
}

// --- Answers -------------------------------------------------------------------------------

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

BackendReply integerReply(qint64 value)
{
    // The body is a bare JSON number, such as 42.
    return BackendReply::bytes(QByteArray::number(value), "application/json; charset=utf-8");
}

// The caller's own session named in the path, or nullptr.
BackendSession *ownSession(SessionStore &store, const BackendCall &call)
{
    const std::optional<qint64> id = decimal(call.param("id"));
    if (!id)
        return nullptr;
    const auto it = store.sessions.find(*id);
    // A session owned by another account gives nullptr, just like an unknown id, so the caller
    // cannot tell the two apart.
    return it == store.sessions.end() || it->second.accountId != call.accountId ? nullptr : &it->second;
}

QString mention(int note)
{
    // The bands are checked from the top: 85 gives "Très bien", and 49 gives "Insuffisant".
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

QJsonObject statisticsJson(const BackendSession &session)
{
    const int questionsNumber = session.questionCount();
    const int correct = session.rightAnswers();
    const int wrong = session.wrongAnswers();
    // Each time fits an int; their sum may not.
    const qint64 duration = session.readingTotal + session.answeringTime();
    // The note is the rounded percentage of right answers: 7 of 9 is 77.8, which gives 78 and
    // "Bien". With no questions, both values are 0.
    const int note = questionsNumber ? int(std::lround(100.0 * correct / questionsNumber)) : 0;
    // Seconds per question, rounded to two decimals: 125 over 3 questions is 41.666…, which gives
    // 41.67. "Consultee" answers count toward questionsNotAnswered.
    const double durationOnQuestion = questionsNumber ? std::round(100.0 * duration / questionsNumber) / 100.0 : 0.0;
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
    // Anything that is not a JSON array is a bad request. An element that is not an object reads
    // as an empty object and fails the questionId check.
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
        // Each entry must name a page of this session, a duration from 0 to INT_MAX, and one of
        // the three words. A single bad entry rejects the whole body.
        if (!questionId || !session.pages().contains(*questionId) || !duration || *duration < 0
            || *duration > std::numeric_limits<int>::max() || !word)
            return std::nullopt;
        // When a question appears twice, the later entry replaces the earlier one.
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
    const auto caller = context.caller(call);
    // The count needs both the history and the set of noted questions, which includes questions
    // that have only photos.
    const UserQuestions user{sessionroutes::historyOf(caller), sessionroutes::questionsWithNote(caller)};
    return integerReply(questionCount(context.bank(), *filter, user));
}

BackendReply startSession(BackendContext &context, const BackendCall &call)
{
    const std::optional<Filter> filter = parseFilter(call.jsonObject());
    if (!filter)
        return badRequest();
    const auto caller = context.caller(call);
    SessionStore &store = caller->module<SessionStore>();
    const UserQuestions user{store.historyOf(caller.account()), sessionroutes::questionsWithNote(caller)};
    // The count comes first, and a count of 0 returns 404 before any session is created, so this
    // route never creates an empty session.
    const int count = questionCount(context.bank(), *filter, user);
    if (count == 0)
        return notFound();
    BackendSession &session = store.add(caller.account());
    // The session's id orders its questions at random.
    session.setQuestions(sessionPages(context.bank(), *filter, user, session.id), count);
    // count > 0 guarantees at least one page. The first page may be a case's text page; its module
    // is still used.
    session.module = context.bank().find(session.pages().first())->module;
    session.mode = filter->mode;
    return integerReply(session.id);
}

BackendReply sessionQuestions(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    SessionStore &store = caller->module<SessionStore>();
    const BackendSession *session = ownSession(store, call);
    if (!session)
        return notFound();
    const QuestionHistory &history = store.historyOf(caller.account());
    const QuestionToolsUser &user = questiontools::userOf(caller);
    QJsonArray answered;
    QJsonArray questions;
    // Pages are visited in session order, text pages included. decorateQuestion then adds the
    // caller's tool data to each question object.
    session->pages().forEach([&](qint64 id) {
        // Every question with a recorded answer, "Consultee" included.
        if (session->answers().contains(id))
            answered.append(id);
        const BankQuestion &q = *context.bank().find(id);
        QJsonObject question = questionJson(q, history);
        questiontools::decorateQuestion(question, q.type, &user);
        questions.append(question);
    });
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
    const auto caller = context.caller(call);
    SessionStore &store = caller->module<SessionStore>();
    BackendSession *session = ownSession(store, call);
    if (!session)
        return notFound();
    const std::optional<qint64> readingTotal = decimal(call.param("readingTotal"));
    // readingTotal is validated before the terminated check, so a bad value gives 400 even on an
    // ended session.
    if (!readingTotal || *readingTotal > std::numeric_limits<int>::max())
        return badRequest();
    if (session->isTerminated())
        return BackendReply::error(400, "session_terminated");
    // Everything is parsed before anything is recorded, so a rejected body leaves both the session
    // and the history unchanged.
    const std::optional<QMap<qint64, RecordedAnswer>> answers = parseAnswers(call.body, *session);
    if (!answers)
        return badRequest();
    QuestionHistory &history = store.historyOf(caller.account());
    for (auto it = answers->cbegin(); it != answers->cend(); ++it) {
        session->record(it.key(), it.value());
        // The history keeps the latest word for each question, which future filters read; a
        // "Consultee" answer therefore marks the question as visited.
        history.lastAnswers.insert(it.key(), it.value().answer);
    }
    // The value is overwritten, not added to, so it holds the total from the latest submission.
    session->readingTotal = int(*readingTotal);
    return BackendReply::ok();
}

BackendReply terminateSession(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    BackendSession *session = ownSession(caller->module<SessionStore>(), call);
    if (!session)
        return notFound();
    // end is set only once. Repeating the call returns the same statistics without moving the end
    // time.
    if (!session->isTerminated())
        session->end = QDateTime::currentDateTimeUtc();
    return BackendReply::json(statisticsJson(*session));
}

const BackendAccount &accountByEmail(BackendState &state, const QString &email)
{
    const BackendAccount *account = state.findByEmail(email);
    // The by-email helpers below throw std::invalid_argument for an unknown address.
    if (!account)
        throw std::invalid_argument("no account for that e-mail address");
    return *account;
}

QuestionHistory &historyByEmail(BackendState &state, const QString &email)
{
    return state.module<SessionStore>().historyOf(accountByEmail(state, email));
}

}  // namespace

// size_ counts every record of the taken papers, text pages included.
SessionPages::SessionPages(const QuestionBank &bank, QBitArray takenPapers, bool newestFirst, qint64 seed)
    : bank_(&bank), takenPapers_(std::move(takenPapers)), newestFirst_(newestFirst), seed_(seed)
{
    for (qsizetype paper = 0; paper < takenPapers_.size(); ++paper)
        size_ += takenPapers_.testBit(paper) ? bank.papers()[paper].recordCount : 0;
}

const QList<BankRecord> &SessionPages::records() const
{
    return newestFirst_ ? bank_->recordsByRecency() : bank_->records();
}

// visit returns false to stop. Newest first, consecutive places hold contiguous records, so each
// run of places becomes one record range. Random order shuffles every unit place with seed_ and
// visits each unit's range separately.
void SessionPages::forEachStretch(const std::function<bool(qsizetype, qsizetype)> &visit) const
{
    const QuestionBank &bank = *bank_;
    const bool newestFirst = newestFirst_;
    const auto unitAt = [&](int place) -> const BankUnit & {
        return bank.units()[newestFirst ? bank.unitOfRecency(place) : place];
    };
    const auto stretchOf = [newestFirst](const BankUnit &unit) {
        const qsizetype first = newestFirst ? unit.recencyFirst : unit.first;
        return std::pair(first, first + unit.size);
    };
    // The taken units, each marked at its place in the order wanted.
    std::vector<quint64> marks(size_t(bank.units().size() + 63) / 64, 0);
    for (qsizetype paper = 0; paper < takenPapers_.size(); ++paper) {
        if (!takenPapers_.testBit(paper))
            continue;
        for (const int place : newestFirst ? bank.papers()[paper].recencies : bank.papers()[paper].units)
            marks[size_t(place) / 64] |= quint64(1) << (place % 64);
    }
    if (newestFirst) {
        // Units one after the other: a stretch of places is one stretch of records.
        bool going = true;
        forEachRun(marks, [&](int from, int to) {
            // Once visit returns false, going stays false and visit is not called again, although
            // forEachRun keeps walking the marks.
            going = going && visit(stretchOf(unitAt(from)).first, stretchOf(unitAt(to - 1)).second);
        });
        return;
    }
    QList<int> places;
    forEachRun(marks, [&places](int from, int to) {
        for (int place = from; place < to; ++place)
            places.append(place);
    });
    std::mt19937_64 random(static_cast<std::uint64_t>(seed_));
    std::shuffle(places.begin(), places.end(), random);
    for (const int place : std::as_const(places)) {
        const auto [first, end] = stretchOf(unitAt(place));
        if (!visit(first, end))
            return;
    }
}

// Without a bank, the explicit id list is used and must not be empty. With a bank, the first
// record of the first stretch is taken and the walk stops. If no paper is taken, the result stays
// 0.
qint64 SessionPages::first() const
{
    if (!bank_)
        return ids_.constFirst();
    qint64 id = 0;
    forEachStretch([&](qsizetype first, qsizetype) {
        id = records()[first].id;
        return false;
    });
    return id;
}

// With a bank, this tests only the paper flag of the question's unit, so it matches every record
// of a taken paper.
bool SessionPages::contains(qint64 id) const
{
    if (!bank_)
        return ids_.contains(id);
    const BankQuestion *question = bank_->find(id);
    return question && takenPapers_.testBit(bank_->units()[bank_->unitOf(*question)].paper);
}

void SessionPages::forEach(const std::function<void(qint64)> &visit) const
{
    if (!bank_) {
        for (const qint64 id : ids_)
            visit(id);
        return;
    }
    const QList<BankRecord> &all = records();
    forEachStretch([&](qsizetype first, qsizetype end) {
        for (qsizetype i = first; i < end; ++i)
            visit(all[i].id);
        return true;
    });
}

// Both the reservation and the list cover every record, text pages included.
QList<qint64> SessionPages::toList() const
{
    if (!bank_)
        return ids_;
    QList<qint64> ids;
    ids.reserve(size_);
    forEach([&ids](qint64 id) { ids.append(id); });
    return ids;
}

void BackendSession::setQuestions(SessionPages pages, int questionCount)
{
    pages_ = std::move(pages);
    // The count is stored as given and not recomputed from the pages; startSession passes the
    // questionCount result.
    questionCount_ = questionCount;
}

void BackendSession::setQuestions(QList<qint64> ids, const QuestionBank &bank)
{
    // Text pages and ids the bank does not hold are left out of the question count.
    const int questions = int(std::count_if(ids.cbegin(), ids.cend(), [&bank](qint64 id) {
        const BankQuestion *q = bank.find(id);
        return q && !q->isTextPage();
    }));
    setQuestions(std::move(ids), questions);
}

// sign is +1 to add an answer's share or -1 to remove it. A "Consultee" answer changes only the
// answering time.
void BackendSession::count(const RecordedAnswer &answer, int sign)
{
    right_ += sign * (answer.answer == "Juste"_L1);
    wrong_ += sign * (answer.answer == "Fausse"_L1);
    answeringTime_ += sign * answer.duration;
}

void BackendSession::record(qint64 questionId, const RecordedAnswer &answer)
{
    const auto earlier = answers_.constFind(questionId);
    if (earlier != answers_.constEnd())
        count(*earlier, -1);
    answers_.insert(questionId, answer);
    count(answer, 1);
}

// The counters are rebuilt from scratch, so they always match the answer map.
void BackendSession::setAnswers(QMap<qint64, RecordedAnswer> answers)
{
    answers_ = std::move(answers);
    right_ = wrong_ = 0;
    answeringTime_ = 0;
    for (const RecordedAnswer &answer : std::as_const(answers_))
        count(answer, 1);
}

BackendSession &SessionStore::add(const BackendAccount &owner)
{
    BackendSession session;
    // Ids increase across the whole store, whichever account owns the session. The byAccount_
    // index is updated together with sessions.
    session.id = ++lastSessionId;
    session.accountId = owner.id;
    session.start = QDateTime::currentDateTimeUtc();
    byAccount_[owner.id].insert(session.id);
    return sessions.emplace(session.id, std::move(session)).first->second;
}

void SessionStore::erase(qint64 sessionId)
{
    const auto it = sessions.find(sessionId);
    if (it == sessions.end())
        return;
    // The owner's index is kept in step with sessions. An unknown id does nothing.
    byAccount_[it->second.accountId].remove(sessionId);
    sessions.erase(it);
}

QList<qint64> SessionStore::sessionsOf(const QString &accountId) const
{
    const auto it = byAccount_.find(accountId);
    return it == byAccount_.end() ? QList<qint64>() : it->second.values();
}

// Removes the account's sessions, its index entry and its history.
void SessionStore::forget(const QString &accountId)
{
    for (const qint64 id : sessionsOf(accountId))
        sessions.erase(id);
    byAccount_.erase(accountId);
    histories.erase(accountId);
}

QJsonObject sessionroutes::questionJson(const BankQuestion &q, const QuestionHistory &history)
{
    // The tool fields start at empty values here, while the note and hidden flags come from the
    // history. decorateQuestion adds the caller's tool data afterwards.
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
    // All five keys A to E are always present; a proposition the question does not have is null.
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
    // The reply is a plain ok; the token check is done by the guard.
    context.get("/token/istokenalive", Guard::xKeyAndToken, [](const BackendCall &) { return BackendReply::ok(); });
}

namespace sessionroutes {

QuestionHistory &historyOf(const CallerState &caller)
{
    return caller->module<SessionStore>().historyOf(caller.account());
}

std::set<qint64> questionsWithNote(const QuestionHistory &history, const QuestionToolsUser &user)
{
    // Questions with a note text, plus those with at least one photo. The std::set removes
    // duplicates.
    std::set<qint64> ids(history.notes.keyBegin(), history.notes.keyEnd());
    for (const NotePhoto &photo : user.photos)
        ids.insert(photo.questionId);
    return ids;
}

std::set<qint64> questionsWithNote(const CallerState &caller)
{
    return questionsWithNote(historyOf(caller), questiontools::userOf(caller));
}

QJsonObject statistics(const BackendSession &session)
{
    return statisticsJson(session);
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
    // The session is returned as a copy, or nothing for an unknown id.
    return it == store.sessions.end() ? std::nullopt : std::optional<BackendSession>(it->second);
}

void setNote(LocalBackend &backend, const QString &email, qint64 questionId, const QString &note)
{
    historyByEmail(*backend.context().state(), email).notes.insert(questionId, note);
}

void setHidden(LocalBackend &backend, const QString &email, qint64 questionId)
{
    historyByEmail(*backend.context().state(), email).hidden.insert(questionId);
}

void setLastAnswer(LocalBackend &backend, const QString &email, qint64 questionId, const QString &answer)
{
    historyByEmail(*backend.context().state(), email).lastAnswers.insert(questionId, answer);
}

std::optional<int> questionCount(LocalBackend &backend, const QString &email, const QJsonObject &filter)
{
    const std::optional<Filter> parsed = parseFilter(filter);
    if (!parsed)
        return std::nullopt;
    auto locked = backend.context().state();
    const QuestionHistory &history = historyByEmail(*locked, email);
    const QuestionToolsUser &tools = locked->module<QuestionToolsStore>().userOf(accountByEmail(*locked, email));
    return ::questionCount(backend.context().bank(), *parsed, UserQuestions{history, questionsWithNote(history, tools)});
}

void setSessionSettings(LocalBackend &backend, const QString &email, bool hideQuestionType, int warningTimeAt)
{
    QuestionHistory &history = historyByEmail(*backend.context().state(), email);
    history.hideQuestionType = hideQuestionType;
    history.warningTimeAt = warningTimeAt;
}

// questionIds must not be empty, and its first id must be in the bank, because the module is read
// from that question.
qint64 createSession(LocalBackend &backend, const QString &email, const QList<qint64> &questionIds, const QString &mode)
{
    auto locked = backend.context().state();
    const BackendAccount *account = locked->findByEmail(email);
    if (!account)
        throw std::invalid_argument("no account for that e-mail address");
    const QuestionBank &bank = backend.context().bank();
    BackendSession &session = locked->module<SessionStore>().add(*account);
    session.module = bank.find(questionIds.constFirst())->module;
    session.mode = mode;
    session.setQuestions(questionIds, bank);
    return session.id;
}

void setAnswers(LocalBackend &backend, qint64 sessionId, const QMap<qint64, RecordedAnswer> &answers)
{
    // at() throws std::out_of_range for an unknown session id.
    backend.context().state()->module<SessionStore>().sessions.at(sessionId).setAnswers(answers);
}

}  // namespace sessionroutes
