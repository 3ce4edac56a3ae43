// A session's figures, as its end and the history report them, follow its answers as they are
// recorded, a later answer to a question taking the place of the earlier one.
#include "backend/data/question_bank.h"
#include "backend/raw_client.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString learner = QString::fromLatin1(sample::demoEmail);

QByteArray answersJson(const QList<std::tuple<qint64, const char *, int>> &answers)
{
    QJsonArray array;
    for (const auto &[id, word, duration] : answers)
        array.append(QJsonObject{{"questionId", id}, {"answer", word}, {"duration", duration}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

}  // namespace

class SessionFiguresTest : public BackendTest
{};

TEST_F(SessionFiguresTest, FollowTheAnswersAsTheyAreRecorded)
{
    // A clinical case whole (its text page is no question) and three questions alone.
    QList<qint64> pages;
    const QList<BankQuestion> &bank = QuestionBank::instance().questions;
    for (qsizetype i = 0; i < bank.size() && pages.isEmpty(); ++i) {
        if (!bank[i].isTextPage())
            continue;
        for (qsizetype j = i; j < bank.size() && bank[j].casCliniqueId == bank[i].casCliniqueId; ++j)
            pages.append(bank[j].id);
    }
    ASSERT_GE(pages.size(), 3);
    const qint64 a = pages[1];
    const qint64 b = pages[2];
    pages += {1001, 1002, 1003};
    const int questions = int(pages.size()) - 1;
    const qint64 id = sessionroutes::createSession(backend(), learner, pages, QStringLiteral("Classique"));
    const std::string path = "/sessions/" + std::to_string(id);

    backendtest::RawClient client(backend().port());
    const QString token = backend().signIn(learner);
    const auto put = [&](const std::string &readingTotal, const QByteArray &body) {
        return client.send("PUT", path + "/answers/" + readingTotal,
                           {{"Authorization", "Bearer " + token.toStdString()},
                            {"X-Key", backendtest::xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}},
                           body.toStdString(), "application/json; charset=utf-8");
    };
    ASSERT_EQ(put("30", answersJson({{a, "Juste", 20}, {b, "Fausse", 40}, {1001, "Juste", 10}})).status, 200);
    // Then `a` answered again wrongly, `b` only looked at, another question right.
    ASSERT_EQ(put("45", answersJson({{a, "Fausse", 25}, {b, "Consultee", 5}, {1002, "Juste", 15}})).status, 200);

    const auto figuresIn = [&](const QJsonObject &o) {
        SCOPED_TRACE(QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(o.value("questionsNumber").toInt(), questions);
        EXPECT_EQ(o.value("correctAnswers").toInt(), 2);
        EXPECT_EQ(o.value("wrongAnswers").toInt(), 1);
        EXPECT_EQ(o.value("questionsNotAnswered").toInt(), questions - 3);
        EXPECT_EQ(o.value("note").toInt(), qRound(100.0 * 2 / questions));
        // The reading time of the last answers call, and each question's last duration.
        EXPECT_EQ(o.value("duration").toInteger(), 45 + 25 + 5 + 10 + 15);
        EXPECT_DOUBLE_EQ(o.value("durationOnQuestion").toDouble(), std::round(100.0 * 100 / questions) / 100.0);
    };
    QJsonObject listed;
    for (const QJsonValue &session :
         QJsonDocument::fromJson(QByteArray::fromStdString(client.get("/sessions", token).body)).array()) {
        if (session.toObject().value("id").toInteger() == id)
            listed = session.toObject();
    }
    figuresIn(listed);
    EXPECT_EQ(listed.value("visitedQuestions").toInt(), 4);
    const backendtest::RawAnswer ended = client.post(path + "/terminate", token, {});
    ASSERT_EQ(ended.status, 200);
    figuresIn(ended.json());
}
