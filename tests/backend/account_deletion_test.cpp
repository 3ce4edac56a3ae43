// Deleting an account forgets everything of it: the account and its sign-in, its profile and
// picture, settings, lists, notes and hidden questions, photos, custom answers, reports and
// sessions, whatever route kept them.
#include "backend/raw_client.h"
#include "backend/routes/session_routes.h"
#include "backend/state/previous_sessions_state.h"
#include "backend/state/profile_state.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <string>

using backendtest::RawAnswer;
using backendtest::RawClient;

namespace {

constexpr qint64 firstQuestion = 1001;

std::string multipartPhoto()
{
    const QByteArray jpeg = questiontools::samplePhoto(320, 240, 7);
    return "--frontiere\r\nContent-Disposition: form-data; name=\"fileData\"; filename=\"photo.jpg\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n"
           + jpeg.toStdString() + "\r\n--frontiere--\r\n";
}

}  // namespace

class AccountDeletionTest : public BackendTest
{
protected:
    RawAnswer call(const std::string &method, const std::string &path, const QByteArray &body = {},
                   const std::string &contentType = "application/json; charset=utf-8")
    {
        return client.send(method, path,
                           {{"Authorization", "Bearer " + token.toStdString()},
                            {"X-Key", backendtest::xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}},
                           body.toStdString(), body.isEmpty() ? std::string() : contentType);
    }
    static QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

    // Each call must have kept something of the account.
    void use(const std::string &method, const std::string &path, const QByteArray &body = {},
             const std::string &contentType = "application/json; charset=utf-8")
    {
        const RawAnswer answer = call(method, path, body, contentType);
        ASSERT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body;
        lastBody = answer.body;
    }

    RawClient client{backend().port()};
    QString token;
    std::string lastBody;
};

TEST_F(AccountDeletionTest, ForgetsEverythingTheAccountKeptInEveryStore)
{
    const QString email = QString::fromLatin1(sample::demoEmail);
    token = backend().signIn(email);
    const QString accountId = QJsonDocument::fromJson(QByteArray::fromStdString(call("GET", "/appconfiguration/appinfos").body))
                                  .object().value("userInfo").toObject().value("id").toString();
    ASSERT_FALSE(accountId.isEmpty());

    // Something in every store: the sample history and lists, then the user's own doings.
    use("GET", "/sessions");
    use("POST", "/lists", json({{"name", "À supprimer"}}));
    const qint64 listId = QJsonDocument::fromJson(QByteArray::fromStdString(lastBody)).object().value("id").toInteger();
    use("POST", "/lists/" + std::to_string(listId) + "/addquestion/" + std::to_string(firstQuestion));
    use("PUT", "/questions/1001/customanswer", json({{"answers", "AB"}}));
    use("POST", "/questions/1001/reportquestion", "\"Proposition C ambiguë\"");
    use("PUT", "/notes", json({{"questionId", firstQuestion}, {"text", "Revoir la sémiologie"}}));
    use("POST", "/questions/1002/hidequestion");
    use("POST", "/notes/1001/attachments", QByteArray::fromStdString(multipartPhoto()), "multipart/form-data; boundary=frontiere");
    const qint64 photoId = std::stoll(lastBody);
    use("PUT", "/profile/sessionsettings", json({{"hideQuestionType", true}, {"warningTimeAt", 120}}));
    use("POST", "/notification/setdevicetoken", json({{"token", "appareil-1"}}));
    use("POST", "/sessions/start",
        json({{"courses", QJsonArray{101}}, {"years", QJsonArray{2019, 2020, 2021, 2022, 2023, 2024}},
              {"sources", QJsonArray{1, 2, 3, 4}}, {"yearExam", true}, {"catchingUp", true}, {"addCasCliniques", true},
              {"additionalFilter", "Toutes"}, {"mode", "Classique"}, {"displayOrder", "PlusRecent"}}));
    const qint64 sessionId = std::stoll(lastBody);
    use("PUT", "/sessions/" + std::to_string(sessionId) + "/answers/0",
        "[{\"questionId\":" + QByteArray::number(sessionroutes::session(backend(), sessionId)->questionIds().first())
            + ",\"answer\":\"Juste\",\"duration\":12}]");

    use("DELETE", "/profile/deleteaccount", json({{"password", sample::password()}}));

    {
        auto locked = backend().context().state();
        EXPECT_EQ(locked->findById(accountId), nullptr);
        EXPECT_EQ(locked->findByEmail(email), nullptr);
        EXPECT_EQ(locked->module<ProfileStore>().profiles.count(accountId), 0u);
        EXPECT_EQ(locked->module<QuestionToolsStore>().users.count(accountId), 0u);
        const SessionStore &sessions = locked->module<SessionStore>();
        EXPECT_EQ(sessions.histories.count(accountId), 0u);
        for (const auto &[id, session] : sessions.sessions)
            EXPECT_NE(session.accountId, accountId) << "session " << id;
        EXPECT_FALSE(locked->module<PreviousSessionsState>().seededAccounts.contains(accountId));
    }
    EXPECT_FALSE(questiontools::photo(backend(), photoId).has_value());
    EXPECT_FALSE(sessionroutes::session(backend(), sessionId).has_value());
    EXPECT_EQ(call("GET", "/lists").status, 401);
}
