// Deleting an account forgets everything of it: the account and its sign-in, its profile and
// picture, settings, lists, notes and hidden questions, photos, custom answers, reports and
// sessions, whatever route kept them; and a call of the account that was under way when it was
// deleted keeps nothing of it again.
#include "backend/raw_client.h"
#include "backend/routes/session_routes.h"
#include "backend/state/previous_sessions_state.h"
#include "backend/state/profile_state.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/table_cases.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <string>

using backendtest::RawAnswer;
using backendtest::RawClient;

namespace {

// Question id used for notes, lists and answers; paths such as /questions/1001/customanswer spell
// the same id literally, so changing it means changing those paths too.
constexpr qint64 firstQuestion = 1001;

// Builds a multipart/form-data body whose single part, named fileData, holds a sample JPEG; its
// "frontiere" delimiter must match the boundary in multipartType, which is sent as the content
// type.
std::string multipartPhoto()
{
    const QByteArray jpeg = questiontools::samplePhoto(320, 240, 7);
    return "--frontiere\r\nContent-Disposition: form-data; name=\"fileData\"; filename=\"photo.jpg\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n"
           + jpeg.toStdString() + "\r\n--frontiere--\r\n";
}

// Content type to send with multipartPhoto(); if its boundary differed from the delimiter in that
// body, the server could not split the parts.
const std::string multipartType = "multipart/form-data; boundary=frontiere";

// Nothing of the account is left in any store.
void expectNothingKeptOf(LocalBackend &backend, const QString &accountId, const QString &email)
{
    // Every check reads through this one handle from state(): the account by id and by email, then
    // each store that is keyed by the account id.
    auto locked = backend.context().state();
    EXPECT_EQ(locked->findById(accountId), nullptr);
    EXPECT_EQ(locked->findByEmail(email), nullptr);
    EXPECT_EQ(locked->module<ProfileStore>().profiles.count(accountId), 0u);
    EXPECT_EQ(locked->module<QuestionToolsStore>().users.count(accountId), 0u);
    const SessionStore &sessions = locked->module<SessionStore>();
    EXPECT_EQ(sessions.histories.count(accountId), 0u);
    // Sessions are keyed by session id, not by account, so every session is scanned for the
    // account id; the streamed id names the session that was left.
    for (const auto &[id, session] : sessions.sessions)
        EXPECT_NE(session.accountId, accountId) << "session " << id;
    // An id left in seededAccounts also counts as something kept of the account.
    EXPECT_FALSE(locked->module<PreviousSessionsState>().seededAccounts.contains(accountId));
}

// Compact JSON filter that POST /sessions/start and /sessions/questionsnumber both take: one
// course, six years, four sources, the three flags set, and fixed filter, mode and order values.
QByteArray sessionFilter()
{
    return QJsonDocument(QJsonObject{{"courses", QJsonArray{101}},
                                     {"years", QJsonArray{2019, 2020, 2021, 2022, 2023, 2024}},
                                     {"sources", QJsonArray{1, 2, 3, 4}},
                                     {"yearExam", true},
                                     {"catchingUp", true},
                                     {"addCasCliniques", true},
                                     {"additionalFilter", "Toutes"},
                                     {"mode", "Classique"},
                                     {"displayOrder", "PlusRecent"}})
        .toJson(QJsonDocument::Compact);
}

}  // namespace

class AccountDeletionTest : public BackendTest
{
protected:
    // Signed-in call: a Bearer header from token and an X-Key computed by xKeyAt from the current
    // UTC time; a content type is sent only with a non-empty body, so bodiless calls carry none.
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
        // An ASSERT inside this helper returns only from the helper, not from the test body, so a
        // failed step is reported while the test goes on to the next use.
        const RawAnswer answer = call(method, path, body, contentType);
        ASSERT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body;
        // Kept so the step after a creating call can read the new id from its answer.
        lastBody = answer.body;
    }

    // Bound to the fixture's back-end port; token stays empty until a test signs in, so calls made
    // before that carry "Bearer " alone.
    RawClient client{backend().port()};
    QString token;
    std::string lastBody;
};

TEST_F(AccountDeletionTest, ForgetsEverythingTheAccountKeptInEveryStore)
{
    const QString email = QString::fromLatin1(sample::demoEmail);
    token = backend().signIn(email);
    // signIn gives only a token, so the account id is read from userInfo.id in the application
    // information; the ASSERT below stops the test if that field is missing.
    const QString accountId = QJsonDocument::fromJson(
                                  QByteArray::fromStdString(call("GET", "/appconfiguration/appinfos").body))
                                  .object()
                                  .value("userInfo")
                                  .toObject()
                                  .value("id")
                                  .toString();
    ASSERT_FALSE(accountId.isEmpty());

    // Something in every store: the sample history and lists, then the user's own doings.
    use("GET", "/sessions");
    use("POST", "/lists", json({{"name", "À supprimer"}}));
    // The new list's id is the id field of the POST /lists answer and goes into the add-question
    // path.
    const qint64 listId = QJsonDocument::fromJson(QByteArray::fromStdString(lastBody)).object().value("id").toInteger();
    use("POST", "/lists/" + std::to_string(listId) + "/addquestion/" + std::to_string(firstQuestion));
    use("PUT", "/questions/1001/customanswer", json({{"answers", "AB"}}));
    use("POST", "/questions/1001/reportquestion", "\"Proposition C ambiguë\"");
    use("PUT", "/notes", json({{"questionId", firstQuestion}, {"text", "Revoir la sémiologie"}}));
    use("POST", "/questions/1002/hidequestion");
    use("POST", "/notes/1001/attachments", QByteArray::fromStdString(multipartPhoto()), multipartType);
    // The attachment answer's whole body is the photo id; std::stoll throws if it is not a number.
    const qint64 photoId = std::stoll(lastBody);
    use("PUT", "/profile/sessionsettings", json({{"hideQuestionType", true}, {"warningTimeAt", 120}}));
    use("POST", "/notification/setdevicetoken", json({{"token", "appareil-1"}}));
    use("POST", "/sessions/start", sessionFilter());
    // Same for the started session: its answer body is the session id.
    const qint64 sessionId = std::stoll(lastBody);
    // The answered question is the session's first one, read from the stored session, since the
    // filter and not the test picks which questions the session holds; 0 is the answer page index.
    use("PUT", "/sessions/" + std::to_string(sessionId) + "/answers/0",
        "[{\"questionId\":" + QByteArray::number(sessionroutes::session(backend(), sessionId)->questionIds().first())
            + ",\"answer\":\"Juste\",\"duration\":12}]");

    // Deletion is confirmed with the account's password; afterwards the token must no longer sign
    // anything in, which the final 401 on GET /lists checks.
    use("DELETE", "/profile/deleteaccount", json({{"password", sample::password()}}));

    expectNothingKeptOf(backend(), accountId, email);
    // The photo and the session are looked up by their own ids, as expectNothingKeptOf only
    // reaches stores keyed by the account.
    EXPECT_FALSE(questiontools::photo(backend(), photoId).has_value());
    EXPECT_FALSE(sessionroutes::session(backend(), sessionId).has_value());
    EXPECT_EQ(call("GET", "/lists").status, 401);
}

// A signed-in call of the account, "{list}" and "{session}" in its path or body standing for a
// list and a session of the account.
struct LateCall
{
    const char *name;
    std::string method;
    std::string path;
    std::string body;
    // Sent only when the filled-in body is non-empty, as call() drops it otherwise.
    std::string contentType = "application/json; charset=utf-8";
};

// gtest prints a failing parameter with this overload: method and path rather than the raw bytes
// of the struct.
void PrintTo(const LateCall &c, std::ostream *os)
{
    *os << c.method << " " << c.path;
}

class CallAfterDeletionTest : public AccountDeletionTest, public testing::WithParamInterface<LateCall>
{
protected:
    // The hook captures the test body's deletions counter by reference; clearing it before the
    // base TearDown keeps it from being called once that local is gone.
    void TearDown() override
    {
        backend().setSignedInCallHook(nullptr);
        AccountDeletionTest::TearDown();
    }
};

// The account is deleted between the call's token check and its handler: the handler finds it
// gone, whatever it did first (a picture decoded, a password checked), and answers as to a dead
// token, never with an error of its own, and nothing of the account comes back.
TEST_P(CallAfterDeletionTest, IsAnsweredAsADeadTokenAndKeepsNothing)
{
    const LateCall &late = GetParam();
    const QString email = QString::fromLatin1(sample::demoEmail);
    token = backend().signIn(email);
    const QString accountId = backend().context().state()->findByEmail(email)->id;
    // The sample data must give the account at least one list; the first one fills "{list}".
    const auto lists = questiontools::lists(backend(), email);
    ASSERT_FALSE(lists.empty());
    const std::string listId = std::to_string(lists.front().id);
    // A fresh session over firstQuestion alone, in Classique mode, fills "{session}".
    const std::string sessionId = std::to_string(
        sessionroutes::createSession(backend(), email, {firstQuestion}, QStringLiteral("Classique")));
    // Replaces every occurrence of each placeholder, searching again from the start after each
    // replace; with a list id of 5, "/lists/{list}/questions/1001" becomes
    // "/lists/5/questions/1001". The loop ends because the ids put in contain no braces.
    const auto filledIn = [&](std::string text) {
        for (const auto &[name, value] : {std::pair{std::string("{list}"), listId}, {"{session}", sessionId}}) {
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, name.size(), value);
        }
        return text;
    };
    int deletions = 0;
    // Runs with the signed-in account's id once the token is checked, and forgets that account
    // there, so the handler then meets an account already deleted.
    backend().setSignedInCallHook([&deletions](const QString &id) {
        ++deletions;
        backend().context().state()->forgetAccount(id);
    });

    const RawAnswer answer = call(late.method, filledIn(late.path), QByteArray::fromStdString(filledIn(late.body)),
                                  late.contentType);

    // A count of exactly 1 shows the token was accepted and the deletion happened in this call, so
    // the 401 below comes from the handler finding the account gone.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(answer.status, 401) << answer.body;
    // Must be the same key as for a dead token, not an error of the handler's own.
    EXPECT_EQ(answer.errorKey(), "invalid_token");
    expectNothingKeptOf(backend(), accountId, email);
}

// One case per signed-in route. The multipart cases reuse multipartPhoto() so that handlers which
// decode a picture before anything else meet the deleted account too.
INSTANTIATE_TEST_SUITE_P(
    EverySignedInCall, CallAfterDeletionTest,
    testing::Values(LateCall{"NotePhoto", "POST", "/notes/1001/attachments", multipartPhoto(), multipartType},
                    LateCall{"ProfilePicture", "POST", "/profile/uploadpicture", multipartPhoto(), multipartType},
                    LateCall{"NewList", "POST", "/lists", R"({"name":"Nouvelle liste"})"},
                    LateCall{"QuestionAddedToList", "POST", "/lists/{list}/addquestion/1002", ""},
                    LateCall{"QuestionTakenFromList", "DELETE", "/lists/{list}/questions/1001", ""},
                    LateCall{"ListRenamed", "PUT", "/lists/{list}/renamelist", R"({"newName":"Renommée"})"},
                    LateCall{"ListDeleted", "DELETE", "/lists/{list}", ""},
                    LateCall{"ListPage", "GET", "/lists/{list}/questions", ""},
                    LateCall{"SessionFromList", "POST", "/sessions/startfromlist",
                             R"({"id":{list},"mode":"Classique"})"},
                    LateCall{"Note", "PUT", "/notes", R"({"questionId":1001,"text":"Revoir"})"},
                    LateCall{"NoteDeleted", "DELETE", "/notes/1001", ""},
                    LateCall{"QuestionHidden", "POST", "/questions/1002/hidequestion", ""},
                    LateCall{"CustomAnswer", "PUT", "/questions/1001/customanswer", R"({"answers":"AB"})"},
                    LateCall{"Report", "POST", "/questions/1001/reportquestion", R"("Proposition C ambiguë")"},
                    LateCall{"Lists", "GET", "/lists", ""},
                    LateCall{"NotesPage", "GET", "/questions/hasnote?skip=0", ""},
                    LateCall{"Search", "GET", "/questions?filter=cardio&hasNotes=true&isHidden=false", ""},
                    LateCall{"SessionSettings", "PUT", "/profile/sessionsettings",
                             R"({"hideQuestionType":true,"warningTimeAt":120})"},
                    LateCall{"Profile", "PUT", "/profile",
                             R"({"firstName":"Amel","lastName":"Benali","phoneNumber":"0555123456","countryId":1,)"
                             R"("wilayaId":16,"facultyId":1,"level":"Cinquieme"})"},
                    LateCall{"ProfileRead", "GET", "/profile", ""},
                    LateCall{"DeviceToken", "POST", "/notification/setdevicetoken", R"({"token":"appareil-1"})"},
                    LateCall{"SessionCount", "POST", "/sessions/questionsnumber", sessionFilter().toStdString()},
                    LateCall{"SessionStart", "POST", "/sessions/start", sessionFilter().toStdString()},
                    LateCall{"SessionQuestions", "GET", "/sessions/{session}/questions", ""},
                    LateCall{"Answers", "PUT", "/sessions/{session}/answers/0",
                             R"([{"questionId":1001,"answer":"Juste","duration":12}])"},
                    LateCall{"SessionEnd", "POST", "/sessions/{session}/terminate", ""},
                    LateCall{"SessionRestart", "POST", "/sessions/{session}/restart?failedOnly=false", ""},
                    LateCall{"SessionDeleted", "DELETE", "/sessions/{session}/cancel", ""},
                    LateCall{"History", "GET", "/sessions", ""}, LateCall{"AccountPage", "GET", "/moncompte", ""},
                    LateCall{"Home", "GET", "/appconfiguration/appinfos", ""},
                    LateCall{"AccountDeletion", "DELETE", "/profile/deleteaccount", R"({"password":"demo"})"}),
    testsupport::CaseName());
