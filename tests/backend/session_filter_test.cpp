// The question count and the session start against a plain reading of the session filter over
// the whole bank, for many filters, with and without a history of hidden, answered and noted
// questions (a note text, photos alone, or both), over the sample bank and over a bank four times its size: the count is the number
// of questions the start puts in the session, in the order asked.
#include "backend/data/question_bank.h"
#include "backend/raw_client.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/bank_questions.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

const QString player = QString::fromLatin1(sample::demoEmail);
const QStringList additionalFilters = {
    "Toutes", "Deja_Consultees", "Deja_Consultees_Fausses", "Deja_Consultees_Justes", "Non_Consultees", "Avec_Notes"};

struct History
{
    QSet<qint64> hidden;
    QMap<qint64, QString> lastAnswers;
    QSet<qint64> notes;  // a note text, photos or both
};

// Whether the history lets the question into a session under that consultation filter.
bool takenByHistory(qint64 id, const QString &filter, const History &history)
{
    if (history.hidden.contains(id))
        return false;
    const bool visited = history.lastAnswers.contains(id);
    if (filter == "Deja_Consultees")
        return visited;
    if (filter == "Deja_Consultees_Fausses")
        return visited && history.lastAnswers.value(id) == "Fausse";
    if (filter == "Deja_Consultees_Justes")
        return visited && history.lastAnswers.value(id) == "Juste";
    if (filter == "Non_Consultees")
        return !visited;
    if (filter == "Avec_Notes")
        return history.notes.contains(id);
    return true;
}

QSet<qint64> integers(const QJsonValue &array)
{
    QSet<qint64> set;
    for (const QJsonValue &value : array.toArray())
        set.insert(value.toInteger());
    return set;
}

// The questions of a session by the filter's rules, read over the whole bank: questions alone,
// and clinical cases whole (text page first) with those of their questions the history lets
// in; newest exam year first, in bank order within a year.
QList<qint64> expectedSession(const QuestionBank &questionBank, const QJsonObject &filter, const History &history)
{
    const QList<BankQuestion> &bank = questionBank.questions;
    const QSet<qint64> courses = integers(filter.value("courses"));
    const QSet<qint64> years = integers(filter.value("years"));
    const QSet<qint64> sources = integers(filter.value("sources"));
    const QString consultation = filter.value("additionalFilter").toString();
    const auto paperTaken = [&](const BankQuestion &q) {
        return courses.contains(q.courseId) && years.contains(q.year) && sources.contains(q.sourceId)
               && filter.value(q.catchingUp ? "catchingUp" : "yearExam").toBool();
    };
    QList<std::pair<int, QList<qint64>>> units;  // year, ids
    for (qsizetype i = 0; i < bank.size(); ++i) {
        const BankQuestion &q = bank[i];
        if (!q.isCasClinique()) {
            if (paperTaken(q) && takenByHistory(q.id, consultation, history))
                units.append({q.year, {q.id}});
            continue;
        }
        QList<qint64> ids{q.id};
        qsizetype j = i + 1;
        for (; j < bank.size() && bank[j].casCliniqueId == q.casCliniqueId; ++j) {
            if (takenByHistory(bank[j].id, consultation, history))
                ids.append(bank[j].id);
        }
        if (filter.value("addCasCliniques").toBool() && paperTaken(q) && ids.size() > 1)
            units.append({q.year, ids});
        i = j - 1;
    }
    std::stable_sort(units.begin(), units.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<qint64> ids;
    for (const auto &unit : std::as_const(units))
        ids += unit.second;
    return ids;
}

// All the values, or some of them.
template<typename T>
QJsonArray someOf(const QList<T> &values, std::mt19937 &random, bool all = false)
{
    all = all || random() % 4 == 0;
    QJsonArray chosen;
    for (const T &value : values) {
        if (all || random() % 3 != 0)
            chosen.append(value);
    }
    return chosen;
}

// A history of hidden, answered and noted questions, given to the account too.
History someHistory(LocalBackend &backend, const QString &email, std::mt19937 &random)
{
    const QByteArray photo = questiontools::samplePhoto(16, 16, 1);
    History history;
    for (const BankQuestion &q : backend.context().bank().questions) {
        if (q.isTextPage())
            continue;
        switch (random() % 8) {
        case 0:
            history.hidden.insert(q.id);
            sessionroutes::setHidden(backend, email, q.id);
            break;
        case 1:
        case 2:
            history.lastAnswers.insert(q.id, random() % 2 ? "Juste" : "Fausse");
            sessionroutes::setLastAnswer(backend, email, q.id, history.lastAnswers.value(q.id));
            break;
        case 3:
            history.lastAnswers.insert(q.id, "Consultee");
            sessionroutes::setLastAnswer(backend, email, q.id, "Consultee");
            break;
        default:
            break;
        }
        // A note text, a photo, or both.
        const bool text = random() % 6 == 0;
        const bool photos = random() % 8 == 0;
        if (text)
            sessionroutes::setNote(backend, email, q.id, "Une note");
        if (photos)
            questiontools::addPhoto(backend, email, q.id, photo);
        if (text || photos)
            history.notes.insert(q.id);
    }
    return history;
}

// Counts and starts sessions of many filters for the account, each checked against the plain
// reading; answers how many of them held questions.
int checkFilters(LocalBackend &backend, const QString &email, const History &history, std::mt19937 &random)
{
    const QuestionBank &bank = backend.context().bank();
    QList<qint64> courses;
    QList<int> years;
    QList<qint64> sources;
    for (const BankQuestion &q : bank.questions) {
        if (!courses.contains(q.courseId))
            courses.append(q.courseId);
        if (!years.contains(q.year))
            years.append(q.year);
        if (!sources.contains(q.sourceId))
            sources.append(q.sourceId);
    }
    courses.append(999);  // a course without questions

    backendtest::RawClient client(backend.port());
    const QString token = backend.signIn(email);
    int nonEmpty = 0;
    for (int round = 0; round < 80; ++round) {
        // The first rounds take everything, newest first then at random; the others some.
        const bool everything = round < 2;
        const bool recent = everything ? round == 0 : random() % 2;
        const auto chosen = [&](const auto &values) {
            return everything ? someOf(values, random, true) : someOf(values, random);
        };
        const QJsonObject filter{{"courses", chosen(courses)},
                                 {"years", chosen(years)},
                                 {"sources", chosen(sources)},
                                 {"yearExam", everything || random() % 4 != 0},
                                 {"catchingUp", everything || random() % 4 != 0},
                                 {"addCasCliniques", everything || random() % 3 != 0},
                                 {"additionalFilter",
                                  everything ? "Toutes" : additionalFilters[random() % additionalFilters.size()]},
                                 {"mode", "Classique"},
                                 {"displayOrder", recent ? "PlusRecent" : "Aleatoire"}};
        SCOPED_TRACE(QJsonDocument(filter).toJson(QJsonDocument::Compact).toStdString());
        const QList<qint64> expected = expectedSession(bank, filter, history);
        const int questions = int(std::count_if(expected.begin(), expected.end(),
                                                [&bank](qint64 id) { return !bank.find(id)->isTextPage(); }));
        EXPECT_EQ(sessionroutes::questionCount(backend, email, filter), questions);
        const backendtest::RawAnswer started = client.post("/sessions/start", token, filter);
        if (expected.isEmpty()) {
            EXPECT_EQ(started.status, 404);
            continue;
        }
        ++nonEmpty;
        EXPECT_EQ(started.status, 200) << started.body;
        const std::optional<BackendSession> session = sessionroutes::session(backend, std::stoll(started.body));
        if (!session) {
            ADD_FAILURE() << "no session " << started.body;
            continue;
        }
        EXPECT_EQ(session->questionCount(), questions);
        if (recent) {
            EXPECT_EQ(session->questionIds(), expected);
            continue;
        }
        // In random order: the same questions, each case still whole and text page first.
        QList<qint64> sorted = session->questionIds();
        QList<qint64> sortedExpected = expected;
        std::sort(sorted.begin(), sorted.end());
        std::sort(sortedExpected.begin(), sortedExpected.end());
        EXPECT_EQ(sorted, sortedExpected);
        const QList<qint64> pages = session->questionIds();
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const BankQuestion *q = bank.find(pages[i]);
            if (q->isCasClinique() && !q->isTextPage()) {
                EXPECT_EQ(bank.find(pages[i - 1])->casCliniqueId, q->casCliniqueId);
            }
        }
    }
    return nonEmpty;
}

}  // namespace

class SessionFilterTest : public BackendTest
{};

TEST_F(SessionFilterTest, CountAndStartTakeTheQuestionsTheFilterNames)
{
    std::mt19937 random(20260214);
    const History history = someHistory(backend(), player, random);
    EXPECT_GT(checkFilters(backend(), player, history, random), 15);
    // An account with no history at all.
    EXPECT_GT(checkFilters(backend(), QString::fromLatin1(sample::secondEmail), {}, random), 15);
}

TEST_F(SessionFilterTest, CountAndStartTakeTheQuestionsTheFilterNamesInALargerBank)
{
    LocalBackend::Options options = testsupport::backendOptions();
    options.questionBank = testsupport::repeatedSampleBank(4);
    LocalBackend larger(options);
    larger.start();
    std::mt19937 random(20260215);
    EXPECT_GT(checkFilters(larger, player, {}, random), 15);
    const History history = someHistory(larger, player, random);
    EXPECT_GT(checkFilters(larger, player, history, random), 15);
}

TEST_F(SessionFilterTest, ASessionTakesAnswersToItsOwnQuestionsOnly)
{
    const QuestionBank &bank = QuestionBank::instance();
    const BankQuestion &first = bank.questions.constFirst();
    const auto other = std::find_if(bank.questions.cbegin(), bank.questions.cend(), [&first](const BankQuestion &q) {
        return q.courseId != first.courseId && !q.isTextPage();
    });
    ASSERT_NE(other, bank.questions.cend());
    backendtest::RawClient client(backend().port());
    const QString token = backend().signIn(player);
    QJsonArray years;
    for (const QJsonValue &year : bank.years)
        years.append(year);
    QJsonArray sources;
    for (const QJsonValue &source : bank.sources)
        sources.append(source.toObject().value("id"));
    // Every question of the first question's course, in either order.
    for (const char *order : {"PlusRecent", "Aleatoire"}) {
        SCOPED_TRACE(order);
        const QJsonObject filter{{"courses", QJsonArray{first.courseId}},
                                 {"years", years},
                                 {"sources", sources},
                                 {"yearExam", true},
                                 {"catchingUp", true},
                                 {"addCasCliniques", true},
                                 {"additionalFilter", "Toutes"},
                                 {"mode", "Classique"},
                                 {"displayOrder", order}};
        const backendtest::RawAnswer started = client.post("/sessions/start", token, filter);
        ASSERT_EQ(started.status, 200) << started.body;
        const std::optional<BackendSession> session = sessionroutes::session(backend(), std::stoll(started.body));
        ASSERT_TRUE(session);
        const QList<qint64> pages = session->questionIds();
        const qint64 own = *std::find_if(pages.cbegin(), pages.cend(),
                                         [&bank](qint64 id) { return !bank.find(id)->isTextPage(); });
        const auto answer = [&](qint64 questionId) {
            return client.send("PUT", "/sessions/" + started.body + "/answers/0", backendtest::signedInHeaders(token),
                               "[{\"questionId\":" + std::to_string(questionId) + R"(,"answer":"Juste","duration":3}])",
                               "application/json; charset=utf-8");
        };
        EXPECT_EQ(answer(own).status, 200);
        EXPECT_EQ(answer(other->id).status, 400);
        EXPECT_EQ(sessionroutes::session(backend(), session->id)->answers().keys(), QList<qint64>{own});
    }
}
