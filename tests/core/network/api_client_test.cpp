/*
 * Tests the API client against a local HTTPS back-end fixture that logs each request and can be
 * told, for a method and path, what to answer and how late. HttpsProbe is a small TLS server of
 * the test's own, for answers that fixture never gives: redirects, dropped connections, broken or
 * endless bodies. Each test sets the answers, runs a call to its end with runTask, then checks the
 * logged request heads and bodies or the Failure the call throws. The fixture gives the client an
 * expiry service that, on a 401, opens a dialog through navigation and wipes storage, cache and
 * images, so tests also check those side effects.
 */
#include "core/network/api_client.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/network/api_path.h"
#include "core/network/network_image_cache.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"
#include "support/backend_fixture.h"
#include "support/manual_clock.h"
#include "support/memory_local_storage.h"
#include "support/test_support.h"
#include "support/scoped_private_temp_dir.h"

#include "deployment_settings.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using network::ApiCall;
using network::ApiPath;
using testsupport::runTask;
using namespace std::chrono_literals;

// Lets gtest print a Failure in assertion messages as its message and its two flags.
void PrintTo(const Failure &failure, std::ostream *out)
{
    *out << '"' << failure.message.toStdString() << "\" unauthorized=" << failure.isUnauthorized
         << " unexpected=" << failure.isUnexpected;
}

namespace {

// A picture path relative to the base URL. Its cached file must be gone after a sign-in expiry.
const QString profilePicture = QStringLiteral("/profile/profilepicture?logo=true");

class ApiClientTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Set before the client is built. Signed-in requests are later expected to carry "Bearer
        // jeton".
        appConstants().setToken(QStringLiteral("jeton"));
        client = std::make_unique<network::ApiClient>(&encryption, &unauthorizedUser);
    }

    void TearDown() override
    {
        // These limits are static, shared by every ApiClient, and several tests lower them. They
        // are put back to 64 MB, 16 MB and 60 s so later tests see those values.
        network::ApiClient::maxJsonReplyBytes = 64LL * 1024 * 1024;
        network::ApiClient::maxImageReplyBytes = 16LL * 1024 * 1024;
        network::ApiClient::uploadStallTimeout = 60s;
        BackendTest::TearDown();
    }

    // Makes the back-end answer every request for this method and path with a fixed status and
    // body. The content type defaults to UTF-8 JSON, and the charset tests pass their own.
    void answer(const std::string &method, const std::string &path, int status, std::string body,
                std::string contentType = "application/json; charset=utf-8")
    {
        Fault fault;
        fault.status = status;
        fault.body = std::move(body);
        fault.contentType = std::move(contentType);
        backend().setFault(method, path, fault);
    }

    // Runs the call and gives the Failure it ends with.
    Failure failureOf(ApiCall call)
    {
        try {
            // The reader parses the text as a JSON object, so a 200 answer that is not one also
            // ends in a Failure.
            runTask(client->call(std::move(call), [](const QString &text) { return json::parseObject(text.toUtf8()); }));
        } catch (const Failure &failure) {
            return failure;
        }
        // Reached only when nothing was thrown. The empty Failure returned also makes the caller's
        // comparison fail.
        ADD_FAILURE() << "the call succeeded";
        return {};
    }

    LoggedRequest onlyRequest() const
    {
        // Expects exactly one logged request. On any other count it still returns the first or an
        // empty one, so the checks after it can run.
        const auto requests = backend().requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? LoggedRequest{} : requests.front();
    }

    testsupport::ScopedPrivateTempDir privateFolder;
    EncryptionService encryption;
    NavigationService navigation{nullptr};
    MemoryLocalStorage storage;
    CacheService cache;
    NetworkImageCache images{&encryption};
    // Declared after the four services it is given pointers to, because members are built in
    // declaration order.
    UnauthorizedUserService unauthorizedUser{&navigation, &storage, &cache, &images};
    // Built in SetUp, after the token is set.
    std::unique_ptr<network::ApiClient> client;
};

// An HTTPS server of our own on localhost with the local certificate: it records each request
// head and answers with `respond`, for answers the local back-end never gives.
class HttpsProbe : public QSslServer
{
public:
    using Respond = std::function<void(QSslSocket *socket, const QByteArray &head)>;

    explicit HttpsProbe(Respond respond) : m_respond(std::move(respond))
    {
        // Uses the certificate and key from the deployment settings, the same ones the local
        // back-end presents, so the client accepts this server too.
        QFile certificate(QString::fromUtf8(deployment::serverCertFile));
        QFile key(QString::fromUtf8(deployment::serverKeyFile));
        EXPECT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(&certificate));
        tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
        setSslConfiguration(tls);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // Each connection gets its own buffer, shared with its readyRead handler, because a
            // request head can arrive over several reads.
            while (QTcpSocket *next = nextPendingConnection()) {
                auto *socket = static_cast<QSslSocket *>(next);
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QIODevice::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    // Waits for the blank line that ends the head. Only the head is used.
                    if (end < 0)
                        return;
                    const QByteArray head = buffer->left(end + 4);
                    // Body bytes that came in the same read are dropped along with the head.
                    buffer->clear();
                    heads.append(head);
                    // Called once per head, so a kept-alive connection calls respond once for each
                    // request it carries.
                    m_respond(socket, head);
                });
            }
        });
        // Listens on loopback on a port chosen by the system. origin reads that port back.
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
    }

    QString origin(const char *host = "localhost") const
    {
        return QStringLiteral("https://%1:%2").arg(QLatin1StringView(host)).arg(serverPort());
    }

    // Every request head received, in arrival order, across all connections.
    QList<QByteArray> heads;

private:
    Respond m_respond;
};

// --- Headers and bodies ----------------------------------------------------------------------

struct HeaderCase
{
    const char *name;
    const char *method;
    ApiCall call;
    std::vector<std::string> headers;  // ours, in order
    const char *contentType;           // nullptr: none
};

// The rules these cases hold: sign-in calls carry no Authorization and always declare JSON, even
// without a body. A signed-in call without a body has no Content-Type unless jsonContentType asks
// for one. X-Key comes last in every case.
const HeaderCase headerCases[] = {
    {"SignedInWithoutBody", "GET", ApiCall::get(QStringLiteral("/probe")), {"Authorization", "X-Key"}, nullptr},
    {"SignedInWithJson",
     "PUT",
     ApiCall::put(QStringLiteral("/probe"), QByteArray(R"({"a":"é"})")),
     {"Authorization", "Content-Type", "X-Key"},
     "application/json; charset=utf-8"},
    {"SignInWithJson",
     "POST",
     ApiCall::post(QStringLiteral("/probe"), QByteArray(R"({"a":"é"})")).signIn(),
     {"Content-Type", "X-Key"},
     "application/json; charset=utf-8"},
    {"SignInWithoutBody",
     "POST",
     ApiCall::post(QStringLiteral("/probe")).signIn(),
     {"Content-Type", "X-Key"},
     "application/json"},
    // The transport adds none of its own to a POST without a body, even with a query.
    {"SignedInPostWithoutBody",
     "POST",
     ApiCall::post(ApiPath(u"/probe").query(u"failedOnly", u"true")),
     {"Authorization", "X-Key"},
     nullptr},
    {"SignedInWithoutBodyDeclaringJson",
     "POST",
     ApiCall::post(QStringLiteral("/probe")).jsonContentType(),
     {"Authorization", "Content-Type", "X-Key"},
     "application/json"},
};

class Headers : public ApiClientTest, public testing::WithParamInterface<HeaderCase>
{};

TEST_P(Headers, AreTheSetOfTheCallKindInOrderWithAValidXKey)
{
    const HeaderCase &c = GetParam();
    answer(c.method, "/probe", 200, "{}");
    runTask(client->call(c.call));

    const LoggedRequest request = onlyRequest();
    std::vector<std::string> ours;
    // Keeps only the three headers the client sets itself, so any header the transport adds cannot
    // disturb the order check.
    for (const auto &name : request.headerNames()) {
        if (name == "Authorization" || name == "Content-Type" || name == "X-Key")
            ours.push_back(name);
    }
    EXPECT_EQ(ours, c.headers);
    // A null contentType in the case means the header must be absent.
    EXPECT_EQ(request.header("Content-Type"), c.contentType ? std::optional<std::string>(c.contentType) : std::nullopt);
    // Only signed-in calls are checked for the bearer token. The expected header lists already
    // require sign-in calls to carry no Authorization.
    if (c.call.access == network::Access::signedIn) {
        EXPECT_EQ(request.header("Authorization"), "Bearer jeton");
    }
    // The body must arrive byte for byte, and a call without a body must send an empty one.
    EXPECT_EQ(request.body, c.call.jsonBody.value_or(QByteArray()).toStdString());
}

INSTANTIATE_TEST_SUITE_P(ApiClient, Headers, testing::ValuesIn(headerCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, EveryRequestCarriesItsOwnFreshXKey)
{
    answer("GET", "/probe", 200, "{}");
    runTask(client->call(ApiCall::get(QStringLiteral("/probe"))));
    runTask(client->call(ApiCall::get(QStringLiteral("/probe"))));
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 2u);
    // Two identical calls in a row must not share an X-Key.
    EXPECT_NE(requests[0].header("X-Key"), requests[1].header("X-Key"));
}

TEST_F(ApiClientTest, SendsEachMethodWithItsBody)
{
    struct Case
    {
        ApiCall call;
        const char *method;
    };
    const QByteArray body(R"({"password":"secret"})");
    const Case cases[] = {
        {ApiCall::get(QStringLiteral("/probe")), "GET"},
        {ApiCall::post(QStringLiteral("/probe"), body), "POST"},
        {ApiCall::put(QStringLiteral("/probe"), body), "PUT"},
        {ApiCall::remove(QStringLiteral("/probe")), "DELETE"},
        {ApiCall::remove(QStringLiteral("/probe"), body), "DELETE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.call.jsonBody ? " with body" : ""));
        // Cleared each round so onlyRequest sees just this case's request.
        backend().clearRequests();
        answer(c.method, "/probe", 200, "{}");
        runTask(client->call(c.call));
        const LoggedRequest request = onlyRequest();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.body, c.call.jsonBody.value_or(QByteArray()).toStdString());
    }
}

// --- Addresses ----------------------------------------------------------------------------------

TEST_F(ApiClientTest, PathValuesAreOneSegmentAndQueryValuesOneValue)
{
    // The '/' would split the path if left alone, and the '+' and '@' must come through unchanged.
    const QString email = QStringLiteral("a+b/c@x.fr");
    answer("POST", "/resetpassword/{email}/sendemail", 200, "{}");
    answer("GET", "/questions", 200, "[]");
    answer("DELETE", "/lists/12/questions/345", 200, "{}");

    // segment takes the email as one path value, and append adds fixed path text after it.
    runTask(client->call(ApiCall::post(ApiPath(u"/resetpassword").segment(email).append(u"/sendemail")).signIn()));
    runTask(
        client->call(ApiCall::get(ApiPath(u"/questions").query(u"filter", u"cœur & rein=1+2/3?").query(u"skip", 20))));
    runTask(client->call(ApiCall::remove(ApiPath(u"/lists").segment(12).append(u"/questions").segment(345))));

    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 3u);
    // segment encodes '/' as %2F and leaves '+' and '@' as they are, so the email stays one
    // segment. The /v1 prefix comes from the base URL.
    EXPECT_EQ(requests[0].target, "/v1/resetpassword/a+b%2Fc@x.fr/sendemail");
    // Space, &, =, +, / and ? are percent-encoded inside the query value, and œ is sent as its
    // UTF-8 bytes, so the value cannot split into more parameters. The integer 20 is written in
    // decimal.
    EXPECT_EQ(requests[1].target, "/v1/questions?filter=c%C5%93ur%20%26%20rein%3D1%2B2%2F3%3F&skip=20");
    // Integers in segments are written in decimal between the fixed parts.
    EXPECT_EQ(requests[2].target, "/v1/lists/12/questions/345");
}

// --- Answers -------------------------------------------------------------------------------

TEST_F(ApiClientTest, GivesTheTextOfA200AnswerDecodedByItsCharset)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        const char *contentType;
        QString text;
    };
    // The rules these cases hold: a named charset the decoder knows is used. With no charset, or a
    // name it does not know, the body is read as UTF-8 when valid and as Latin-1 otherwise.
    const Case cases[] = {
        {"Latin-1 when no charset and not UTF-8", "{\"n\":\"caf\xE9\"}", "application/json",
         QStringLiteral("{\"n\":\"café\"}")},
        {"Latin-1 when a UTF-8 sequence is cut", "{\"n\":\"R\xC3vis\"}", "application/json",
         QStringLiteral("{\"n\":\"RÃvis\"}")},
        // A back-end that leaves the charset out sends UTF-8 most of the time.
        {"UTF-8 when no charset and valid UTF-8", "{\"n\":\"R\xC3\xA9visions \xE2\x82\xAC\"}", "application/json",
         QStringLiteral("{\"n\":\"Révisions €\"}")},
        {"UTF-8 without any content type", "{\"n\":\"\xC3\xA9\"}", "", QStringLiteral("{\"n\":\"é\"}")},
        {"UTF-8 named", "{\"n\":\"caf\xC3\xA9\"}", "application/json; charset=utf-8",
         QStringLiteral("{\"n\":\"café\"}")},
        {"quoted UTF-8 named", "{\"n\":\"caf\xC3\xA9\"}", "application/json;charset=\"UTF-8\"",
         QStringLiteral("{\"n\":\"café\"}")},
        {"ISO-8859-1 named", "{\"n\":\"caf\xE9\"}", "text/plain; charset=ISO-8859-1",
         QStringLiteral("{\"n\":\"café\"}")},
        // Names that only the full decoder knows.
        {"windows-1252 named", "{\"n\":\"\x80 \x9C\"}", "application/json; charset=windows-1252",
         QStringLiteral("{\"n\":\"€ œ\"}")},
        {"iso-8859-15 named", "{\"n\":\"\xA4 \xBD\"}", "application/json; charset=iso-8859-15",
         QStringLiteral("{\"n\":\"€ œ\"}")},
        {"us-ascii named", "{\"n\":\"abc\"}", "application/json; charset=us-ascii", QStringLiteral("{\"n\":\"abc\"}")},
        {"unknown name read as Latin-1", "{\"n\":\"caf\xE9\"}", "application/json; charset=x-inconnu",
         QStringLiteral("{\"n\":\"café\"}")},
        {"unknown name read as UTF-8 when valid", "{\"n\":\"caf\xC3\xA9\"}", "application/json; charset=x-inconnu",
         QStringLiteral("{\"n\":\"café\"}")},
        {"empty body", "", "application/json", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round replaces the previous round's answer for the same method and path.
        answer("GET", "/probe", 200, c.body.toStdString(), c.contentType);
        EXPECT_EQ(runTask(client->call(ApiCall::get(QStringLiteral("/probe")))), c.text);
    }
}

TEST_F(ApiClientTest, ReadsA200AnswerWithTheCallsReader)
{
    answer("GET", "/probe", 200, R"({"count":42})");
    // The reader turns the decoded text into the call's result type, here an int read from the
    // "count" field.
    const int count = runTask(client->call(ApiCall::get(QStringLiteral("/probe")), [](const QString &text) {
        return json::requireInt(json::parseObject(text.toUtf8()), QLatin1StringView("count"));
    }));
    EXPECT_EQ(count, 42);
}

struct FailureCase
{
    const char *name;
    int status;
    std::string body;
    ApiCall call;
    Failure expected;
};

const QString callMessage = QStringLiteral("Message de l'appel");
const QString generic = Failures::generic;

ApiCall withKeys()
{
    // The keys are matched in the order given, so the second "second_key" entry is never used (see
    // KnownKeyFirstMatchInOrder). generic sets the message for every other error answer.
    return ApiCall::get(QStringLiteral("/probe"))
        .errors({{QStringLiteral("first_key"), QStringLiteral("Premier message")},
                 {QStringLiteral("second_key"), QStringLiteral("Deuxième message")},
                 {QStringLiteral("second_key"), QStringLiteral("Jamais montré")}})
        .generic(callMessage);
}

ApiCall withoutKeys()
{
    // With no key map, any error answer, even an unreadable one, gives the call's own message.
    return ApiCall::get(QStringLiteral("/probe")).generic(callMessage);
}

// The rules these cases hold: a known errorKey gives a refused failure whatever the status. An
// unknown, non-text or missing key gives the call's message. An error body that is not a JSON
// object is an unreadable answer for a call with keys and the call's message for one without.
// unexpected() flags generic and unreadable failures but not refused ones. On a sign-in call a 401
// is an ordinary error answer.
const FailureCase failureCases[] = {
    {"KnownKeyFirstMatchInOrder", 400, R"({"errorKey":"second_key"})", withKeys(),
     Failure::refused("second_key", "Deuxième message")},
    {"KnownKeyOn500", 500, R"({"errorKey":"first_key","detail":1})", withKeys(),
     Failure::refused("first_key", "Premier message")},
    {"UnknownKeyGivesTheCallsMessage", 409, R"({"errorKey":"other"})", withKeys(), Failure::generic(callMessage)},
    {"KeyThatIsNotText", 400, R"({"errorKey":7})", withKeys(), Failure::generic(callMessage)},
    {"NoKey", 400, R"({"message":"first_key"})", withKeys(), Failure::generic(callMessage)},
    {"ErrorBodyNotJson", 500, "<html>Bad gateway</html>", withKeys(), Failure::unreadableAnswer()},
    {"ErrorBodyJsonArray", 400, R"(["first_key"])", withKeys(), Failure::unreadableAnswer()},
    {"ErrorBodyNotJsonForACallWithoutKeys", 502, "<html></html>", withoutKeys(), Failure::generic(callMessage)},
    {"NotFoundWithoutKeys", 404, R"({"errorKey":"not_found"})", withoutKeys(), Failure::generic(callMessage)},
    {"UnexpectedCallUnknownKey", 500, R"({"errorKey":"other"})", withKeys().unexpected(),
     Failure::generic(callMessage, true)},
    {"UnexpectedCallBodyNotJson", 500, "oops", withKeys().unexpected(), Failure::unreadableAnswer(true)},
    {"UnexpectedCallKnownKey", 400, R"({"errorKey":"first_key"})", withKeys().unexpected(),
     Failure::refused("first_key", "Premier message")},
    {"Ok200NotJson", 200, "pas du JSON", withKeys(), Failure::unreadableAnswer()},
    {"Ok200NotJsonUnexpected", 200, "pas du JSON", withKeys().unexpected(), Failure::unreadableAnswer(true)},
    {"SignInCall401IsAnErrorAnswer", 401, R"({"errorKey":"first_key"})", withKeys().signIn(),
     Failure::refused("first_key", "Premier message")},
    {"SignInCall401UnknownKey", 401, R"({"errorKey":"invalid_token"})", withKeys().signIn(),
     Failure::generic(callMessage)},
};

class ErrorAnswers : public ApiClientTest, public testing::WithParamInterface<FailureCase>
{};

TEST_P(ErrorAnswers, StatusAndBodyGiveTheCallsFailure)
{
    const FailureCase &c = GetParam();
    answer("GET", "/probe", c.status, c.body);
    // The spy is made before the call so any dialog the call opens would be counted.
    QSignalSpy overlays(&navigation, &NavigationService::overlayOpened);
    EXPECT_EQ(failureOf(c.call), c.expected);
    // Only a 401 to a signed-in call opens the dialog and wipes.
    EXPECT_EQ(overlays.count(), 0);
    EXPECT_TRUE(storage.removedKeys.isEmpty());
    // None of these answers may mark the token dead.
    EXPECT_FALSE(appConstants().isTokenDead());
}

INSTANTIATE_TEST_SUITE_P(ApiClient, ErrorAnswers, testing::ValuesIn(failureCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, AnswerBodyThatBreaksItsCharsetIsAnError)
{
    // 0xC3 0x28 breaks the declared UTF-8. A call with no message of its own then fails with the
    // default generic failure.
    answer("GET", "/probe", 200, "{\"n\":\"\xC3\x28\"}", "application/json; charset=utf-8");
    EXPECT_EQ(failureOf(ApiCall::get(QStringLiteral("/probe"))), Failure::generic());
}

// --- Sign-in expiry ------------------------------------------------------------------------

TEST_F(ApiClientTest, A401ToASignedInCallShowsTheDialogAndWipesBeforeFailing)
{
    // A cached picture file, every sign-in key, one other key and cached data are set up so the
    // wipe can be seen afterwards.
    const QString pictureFile = NetworkImageCache::filePath(appConstants().baseURL() + profilePicture);
    QFile file(pictureFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString &key : UnauthorizedUserService::signInKeys)
        storage.values.insert(key, QStringLiteral("x"));
    // A key outside signInKeys, which must survive the wipe.
    storage.values.insert(QStringLiteral("isGestureAlreadySeen"), QStringLiteral("1"));
    runTask(cache.writeData(QStringLiteral("{}")));
    answer("GET", "/probe", 401, R"({"errorKey":"first_key"})");
    QSignalSpy overlays(&navigation, &NavigationService::overlayOpened);

    // The call carries keys and first_key is in the answer, yet a 401 to a signed-in call gives
    // signInExpired instead.
    EXPECT_EQ(failureOf(withKeys().unexpected()), Failure::signInExpired());

    // Everything was done by the time the failure arrived.
    EXPECT_TRUE(appConstants().isTokenDead());
    ASSERT_EQ(overlays.count(), 1);
    // The overlayOpened arguments are read as the overlay id at 0, the page address at 1 and the
    // dismissible flag at 3.
    EXPECT_EQ(overlays[0][1].toUrl(), QUrl(QStringLiteral("qrc:/Kavro/Core/ui/widgets/UnauthorizedUserDialog.qml")));
    EXPECT_FALSE(overlays[0][3].toBool());  // not dismissible
    EXPECT_TRUE(navigation.isOverlayOpen(overlays[0][0].toInt()));
    // Exactly the sign-in keys are removed, in the order signInKeys lists them.
    EXPECT_EQ(storage.removedKeys, UnauthorizedUserService::signInKeys);
    EXPECT_EQ(storage.values.keys(), QStringList{QStringLiteral("isGestureAlreadySeen")});
    EXPECT_FALSE(runTask(cache.isFileExists()));
    EXPECT_FALSE(QFile::exists(pictureFile));
}

TEST_F(ApiClientTest, A401ToACallSentUnderAnEndedSignInLeavesTheCurrentOneAlone)
{
    Fault held;  // answered once the faults are cleared
    held.status = 401;
    held.body = "{}";
    // The hour-long delay holds the answer until clearFaults releases it.
    held.delay = 1h;
    backend().setFault("GET", "/probe", held);
    const QString firstToken = appConstants().token();
    // Started but not yet awaited. It runs until its request reaches the back-end.
    QCoro::Task<QString> sent = client->call(withKeys());
    ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
    // Another sign-in while the call is on its way.
    appConstants().setToken(firstToken + QStringLiteral("-suivant"));
    backend().clearFaults();
    QSignalSpy overlays(&navigation, &NavigationService::overlayOpened);
    try {
        runTask(std::move(sent));
        ADD_FAILURE() << "the call succeeded";
    } catch (const Failure &failure) {
        // The failure is still marked unauthorized. As the current token is not the one the
        // request carried, no dialog opens, nothing is wiped and the token stays alive.
        EXPECT_TRUE(failure.isUnauthorized);
    }
    EXPECT_EQ(overlays.count(), 0);
    EXPECT_TRUE(storage.removedKeys.isEmpty());
    EXPECT_FALSE(appConstants().isTokenDead());
}

TEST_F(ApiClientTest, A401ToARequestSentFromASheetClosesThatSheetOnlyWhileItIsOpen)
{
    enum class Sheet { notNamed, open, closedMeanwhile };
    // notNamed sends the call untied to any sheet. open ties it to a sheet that stays open.
    // closedMeanwhile ties it to a sheet closed while the call runs, with another overlay opened
    // in its place.
    for (const Sheet sheet : {Sheet::notNamed, Sheet::open, Sheet::closedMeanwhile}) {
        SCOPED_TRACE(int(sheet));
        answer("POST", "/lists", 401, "{}");
        const int sheetId = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
        QCoro::Task<QString> call = client->call(ApiCall::post(QStringLiteral("/lists"), QByteArray("{}")));
        // sentFromOverlay ties the call's outcome to the sheet with that id.
        QCoro::Task<QString> sent = sheet == Sheet::notNamed ? std::move(call)
                                                             : navigation.sentFromOverlay(sheetId, std::move(call));
        // A sheet closed while its call ran: the dialog underneath must stay, and so the page.
        int otherId = -1;
        if (sheet == Sheet::closedMeanwhile) {
            navigation.closeOverlay(sheetId);
            otherId = navigation.openOverlay(QStringLiteral("qrc:/Other.qml"));
        }
        const qsizetype routes = navigation.routeNames().size();
        QSignalSpy overlays(&navigation, &NavigationService::overlayOpened);

        try {
            runTask(std::move(sent));
            ADD_FAILURE() << "the call succeeded";
        } catch (const Failure &failure) {
            EXPECT_TRUE(failure.isUnauthorized);
        }
        // Only a tied sheet that is still open gets closed by the 401. An untied sheet stays open.
        EXPECT_EQ(navigation.isOverlayOpen(sheetId), sheet == Sheet::notNamed);
        if (otherId >= 0) {
            EXPECT_TRUE(navigation.isOverlayOpen(otherId));
        }
        // The page stack keeps its size in every case, and only the expiry dialog is added.
        EXPECT_EQ(navigation.routeNames().size(), routes);
        ASSERT_EQ(overlays.count(), 1);
        EXPECT_TRUE(navigation.isOverlayOpen(overlays[0][0].toInt()));
        // Returns navigation to one named route before the next round.
        navigation.pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    }
}

TEST_F(ApiClientTest, A401WithoutTheExpiryServiceIsTheCallsGenericFailure)
{
    // A client built without the expiry service: a 401 then neither opens a dialog nor wipes.
    network::ApiClient signInOnly(&encryption);
    answer("GET", "/probe", 401, "{}");
    try {
        runTask(signInOnly.call(withKeys().unexpected()));
        ADD_FAILURE() << "the call succeeded";
    } catch (const Failure &failure) {
        // The 401 becomes the call's own message, with the flags spelled out.
        EXPECT_EQ(failure, (Failure{callMessage, false, true}));
    }
    EXPECT_FALSE(appConstants().isTokenDead());
}

TEST_F(ApiClientTest, AWipeErrorAfterA401IsTheGenericFailure)
{
    // Makes every storage call fail, so the wipe after the 401 fails.
    storage.failAll = true;
    answer("GET", "/probe", 401, "{}");
    // The failed wipe turns into the generic failure, still flagged for the unexpected call.
    EXPECT_EQ(failureOf(withKeys().unexpected()), Failure::generic(generic, true));
    // A second 401 after the token is marked dead also gives the default generic failure.
    EXPECT_EQ(failureOf(withKeys()), Failure::generic());
    // The token is marked dead even though the wipe failed.
    EXPECT_TRUE(appConstants().isTokenDead());
}

// --- Time and connection -------------------------------------------------------------------

TEST_F(ApiClientTest, TheWholeExchangeIsLimitedToTheNetworkDelay)
{
    // Lets the test move time for the client's timers instead of waiting.
    testsupport::ManualClock clock;
    // A delay of 1, which the steps below show to be one second: 999 ms leaves the call running,
    // and 1 ms more reaches 1000 ms and ends it.
    appConstants().setNetworkCallDelay(1);
    Fault silent;
    silent.status = 200;
    silent.body = "{}";
    silent.delay = 1h;  // cut short when the client hangs up
    backend().setFault("GET", "/probe", silent);

    bool done = false;
    std::optional<Failure> failure;
    // Records the outcome and sets done, so the test can watch for the end while it moves the
    // clock.
    auto run = [](network::ApiClient *client, ApiCall call, bool &done,
                  std::optional<Failure> &failure) -> QCoro::Task<void> {
        try {
            co_await client->call(std::move(call));
        } catch (const Failure &caught) {
            failure = caught;
        }
        done = true;
    };
    QCoro::Task<void> pending = run(client.get(), withKeys(), done, failure);
    ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
    clock.advance(999ms);
    EXPECT_FALSE(done);
    clock.advance(1ms);
    ASSERT_TRUE(testsupport::waitFor([&] { return done; }));
    // Running past the delay is reported as a lost connection.
    EXPECT_EQ(failure, Failure::noConnection());
}

TEST_F(ApiClientTest, ConnectionErrorsAskToCheckTheConnection)
{
    Fault drop;
    // The back-end drops the connection instead of answering.
    drop.dropConnection = true;
    backend().setFault("GET", "/probe", drop);
    EXPECT_EQ(failureOf(withKeys().unexpected()), Failure::noConnection());

    // Takes a free port, then closes the server so nothing listens there and the connection is
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    appConstants().setBaseURL(QStringLiteral("https://localhost:%1/v1").arg(port));
    EXPECT_EQ(failureOf(withKeys().unexpected()), Failure::noConnection());
}

// A kept-alive connection that the server closes once a request has arrived, before any answer:
// the request may have been acted upon, so it is not sent again (Qt's transport would, once,
// with the same headers) and the call fails as a lost connection.
TEST_F(ApiClientTest, ARequestWhoseConnectionDropsBeforeTheAnswerIsNotSentAgain)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 256 KB file for the upload case.
    file.write(QByteArray(256 * 1024, 'x'));
    file.close();
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<QString>()> send;
    };
    const QByteArray body(R"({"name":"Cardiologie"})");
    const auto call = [this](ApiCall apiCall) { return [this, apiCall] { return client->call(apiCall); }; };
    const Case cases[] = {
        {"GET", call(ApiCall::get(QStringLiteral("/probe")))},
        {"POST with a body", call(ApiCall::post(QStringLiteral("/probe"), body))},
        {"POST without a body", call(ApiCall::post(QStringLiteral("/probe")))},
        {"PUT", call(ApiCall::put(QStringLiteral("/probe"), body))},
        {"DELETE", call(ApiCall::remove(QStringLiteral("/probe")))},
        {"DELETE with a body", call(ApiCall::remove(QStringLiteral("/probe"), body))},
        {"upload", [this, photo] { return client->upload(QStringLiteral("/probe"), photo); }},
    };
    // Both ways of dropping are tried: an orderly close and a reset through abort.
    for (const bool reset : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reset ? ", connection reset" : ", connection closed"));
            // Each connection answers its first request and drops on its second.
            QHash<QSslSocket *, int> requestsOnConnection;
            // Counts requests per socket. The second one on a connection is dropped without an
            // answer.
            HttpsProbe server([&requestsOnConnection, reset](QSslSocket *socket, const QByteArray &) {
                if (++requestsOnConnection[socket] == 2) {
                    if (reset)
                        socket->abort();
                    else
                        socket->disconnectFromHost();
                    return;
                }
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
            });
            appConstants().setBaseURL(server.origin() + QStringLiteral("/v1"));
            // The warm-up GET gets its answer and leaves a kept-alive connection, so the case's
            // request rides that connection as its second request.
            runTask(client->call(ApiCall::get(QStringLiteral("/warm-up"))));
            ASSERT_EQ(server.heads.size(), 1);

            try {
                runTask(c.send());
                ADD_FAILURE() << "the call succeeded";
            } catch (const Failure &failure) {
                EXPECT_EQ(failure, Failure::noConnection());
            }
            // Gives a resent request time to reach the server before the heads are counted.
            testsupport::spin(200ms);
            // Whatever reached the server carried its own X-Key.
            QList<QByteArray> keys;
            for (const QByteArray &head : std::as_const(server.heads)) {
                for (const QByteArray &line : head.split('\n')) {
                    if (line.startsWith("X-Key:"))
                        keys.append(line.trimmed());
                }
            }
            // Two keys, from the warm-up and the case, show the request was not sent again. A
            // resend would make three.
            EXPECT_EQ(keys.size(), 2);
            // Each X-Key that reached the server is different from the others.
            EXPECT_EQ(QSet<QByteArray>(keys.begin(), keys.end()).size(), keys.size());
        }
    }
}

TEST_F(ApiClientTest, ACertificateThatDoesNotNameTheHostIsTheGenericFailure)
{
    // A server presenting the local CA's own certificate: trusted issuer, but not "localhost".
    const QString certs = QFileInfo(QString::fromUtf8(deployment::serverCertFile)).absolutePath();
    QFile certificate(certs + QStringLiteral("/ca.pem"));
    QFile key(certs + QStringLiteral("/ca.key"));
    ASSERT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&certificate));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    QSslServer server;
    server.setSslConfiguration(tls);
    // The client connects to "localhost", which this certificate does not name.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    appConstants().setBaseURL(QStringLiteral("https://localhost:%1/v1").arg(server.serverPort()));

    // A failed TLS handshake gives the generic failure, not noConnection.
    EXPECT_EQ(failureOf(withKeys()), Failure::generic());
}

// --- What a call takes from an answer -----------------------------------------------------

TEST_F(ApiClientTest, CredentialsNeverFollowARedirectToAnotherOrigin)
{
    // Would answer 200 to anything, so following the redirect would look like a success.
    HttpsProbe elsewhere([](QSslSocket *socket, const QByteArray &) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    });
    const QString target = elsewhere.origin("127.0.0.1") + QStringLiteral("/v1/probe");
    HttpsProbe redirecting([target](QSslSocket *socket, const QByteArray &) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + target.toUtf8() + "\r\nContent-Length: 0\r\n\r\n");
    });
    appConstants().setBaseURL(redirecting.origin() + QStringLiteral("/v1"));

    // The redirect does not end in a success.
    EXPECT_EQ(failureOf(withKeys()), Failure{generic});
    // The redirecting server gets the one request only.
    EXPECT_EQ(redirecting.heads.size(), 1);
    // Any request that did reach the other origin carries neither credentials nor X-Key.
    for (const QByteArray &head : std::as_const(elsewhere.heads)) {
        EXPECT_FALSE(head.contains("Authorization")) << head.toStdString();
        EXPECT_FALSE(head.contains("X-Key")) << head.toStdString();
    }
}

TEST_F(ApiClientTest, AnAnswerQtCouldNotReceiveWholeFailsWhateverItsStatus)
{
    // A body announced as gzip that does not inflate: Qt reports an error beside status 200.
    HttpsProbe broken([](QSslSocket *socket, const QByteArray &) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
                      "Content-Length: 16\r\n\r\nnot gzip at all!");
    });
    appConstants().setBaseURL(broken.origin() + QStringLiteral("/v1"));
    // The call with keys and a plain call both fail with the generic message.
    EXPECT_EQ(failureOf(withKeys()), Failure{generic});
    try {
        runTask(client->call(ApiCall::get(QStringLiteral("/probe"))));
        ADD_FAILURE() << "a broken answer was taken as a success";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure, Failure{generic});
    }
}

TEST_F(ApiClientTest, AnswersPastTheirLimitAreRefused)
{
    // 64 KB, far below the 100 MB one answer announces.
    network::ApiClient::maxJsonReplyBytes = 64 * 1024;
    // Announced too long, and endless without an announced length.
    HttpsProbe announced([](QSslSocket *socket, const QByteArray &) {
        // Announces 100 MB but sends one byte. The announced length alone must be refused.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000000\r\n\r\n{");
    });
    qint64 endlessSent = 0;
    QPointer<QSslSocket> endlessSocket;
    // A chunked stream that is refilled each time encrypted bytes go out, with at most 256 KB
    // queued, so it keeps sending for as long as the client reads.
    HttpsProbe endless([&endlessSent, &endlessSocket](QSslSocket *socket, const QByteArray &) {
        endlessSocket = socket;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        const auto more = [socket, &endlessSent] {
            if (socket->bytesToWrite() > 256 * 1024 || socket->state() != QAbstractSocket::ConnectedState)
                return;
            const QByteArray chunk(16 * 1024, ' ');
            // Each chunk is its size in hex, CRLF, the data and CRLF. For 16 KB the size is
            // "4000".
            socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
            endlessSent += chunk.size();
        };
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
        more();
    });
    for (HttpsProbe *server : {&announced, &endless}) {
        appConstants().setBaseURL(server->origin() + QStringLiteral("/v1"));
        // Both servers' answers end in the generic failure.
        EXPECT_EQ(failureOf(withKeys()), Failure{generic});
    }
    // The client hung up, having read a bounded amount: what was sent is what the loopback's
    // socket buffers and the network thread took in before the abort (a few megabytes, more on
    // a busy machine), far below the 64 MB a client reading on to the default cap would take.
    EXPECT_TRUE(testsupport::waitFor(
        [&] { return !endlessSocket || endlessSocket->state() != QAbstractSocket::ConnectedState; }));
    // A 32 MB bound, half the 64 MB a read up to the default cap would take, leaves room for the
    // machine's buffering.
    EXPECT_LT(endlessSent, 32 * 1024 * 1024);

    // An answer within the limit still arrives whole.
    network::ApiClient::maxJsonReplyBytes = 1024 * 1024;
    // 512 KB of text plus 8 bytes of JSON, within the 1 MB limit, so it must arrive whole.
    const std::string big = "{\"t\":\"" + std::string(512 * 1024, 'a') + "\"}";
    // Points back at the fixture's back-end after the probes.
    appConstants().setBaseURL(backend().baseUrl());
    answer("GET", "/probe", 200, big);
    EXPECT_EQ(runTask(client->call(ApiCall::get(QStringLiteral("/probe")))).size(), qsizetype(big.size()));
}

TEST_F(ApiClientTest, PicturesCarryCredentialsOnlyUnderTheBackendOverHttps)
{
    HttpsProbe pictures([](QSslSocket *socket, const QByteArray &) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 2\r\n\r\nok");
    });
    struct Case
    {
        const char *name;
        QString base;
        QString address;
        bool credentials;
    };
    const QString origin = pictures.origin();
    // Credentials go only to https addresses on the base's host and port whose path stays under
    // the base path. /v10 shares the text prefix /v1 but is outside it, and /v1/../p climbs out of
    // it.
    const Case cases[] = {
        {"under the base", origin + QStringLiteral("/v1"), origin + QStringLiteral("/v1/profile/p?logo=true"), true},
        {"other host", origin + QStringLiteral("/v1"), pictures.origin("127.0.0.1") + QStringLiteral("/v1/p"), false},
        {"outside the base path", origin + QStringLiteral("/v1"), origin + QStringLiteral("/v10/p"), false},
        {"climbing out of the base path", origin + QStringLiteral("/v1"), origin + QStringLiteral("/v1/../p"), false},
        {"plain http base", QStringLiteral("http://localhost:%1/v1").arg(pictures.serverPort()),
         QStringLiteral("http://localhost:%1/v1/p").arg(pictures.serverPort()), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        appConstants().setBaseURL(c.base);
        EXPECT_EQ(network::ApiClient::isUnderBackend(QUrl(c.address)), c.credentials);
        // The probe speaks TLS only, so plain http addresses are checked through isUnderBackend
        // alone.
        if (!c.address.startsWith(QStringLiteral("https")))
            continue;
        pictures.heads.clear();
        // Under either access kind, the Authorization header follows isUnderBackend alone.
        for (const auto access : {network::Access::bearerOnly, network::Access::signedIn}) {
            runTask(client->get(QUrl(c.address), access));
            ASSERT_FALSE(pictures.heads.isEmpty());
            EXPECT_EQ(pictures.heads.last().contains("Authorization"), c.credentials);
        }
    }
}

TEST_F(ApiClientTest, PicturesHaveALimitOfTheirOwn)
{
    // A 1 KB limit for images against a 4 KB picture answer, which must throw.
    network::ApiClient::maxImageReplyBytes = 1024;
    answer("GET", "/picture", 200, std::string(4096, 'x'), "image/png");
    EXPECT_THROW(runTask(
                     client->get(QUrl(backend().baseUrl() + QStringLiteral("/picture")), network::Access::bearerOnly)),
                 std::exception);
}

// --- Uploads -------------------------------------------------------------------------------

class UploadTest : public ApiClientTest
{
protected:
    // Writes the bytes into the fixture's temporary folder and returns the file's path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(UploadTest, SendsTheFileAsTheOneFileDataPartByteForByte)
{
    QByteArray bytes;
    // Three runs of every byte value from 0 to 255, then a line that looks like a multipart
    // boundary, so the file must pass through unaltered and unparsed.
    for (int i = 0; i < 3 * 256; ++i)
        bytes.append(char(i % 256));
    bytes.append("\r\n--fake-boundary\r\n");
    // A file name with quotes, CR, LF and é, which all have to be handled in the
    // Content-Disposition header.
    const QString path = writeFile(QStringLiteral("mon \"cliché\"\r\nnote\n.jpg"), bytes);
    answer("POST", "/notes/7/attachments", 200, "{}");

    runTask(client->upload(ApiPath(u"/notes").segment(7).append(u"/attachments"), path));

    const LoggedRequest request = onlyRequest();
    const std::string contentType = request.header("Content-Type").value_or("");
    ASSERT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
    std::string boundary = contentType.substr(std::strlen("multipart/form-data; boundary="));
    // The boundary may be quoted in the header, so its quotes are stripped before use.
    if (boundary.size() > 1 && boundary.front() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    // One part named fileData, typed application/octet-stream. In the file name, quotes become
    // %22, CR LF becomes %0D%0A and a lone LF also becomes %0D%0A, while é stays as its UTF-8
    // bytes.
    const std::string expected = "--" + boundary
                                 + "\r\n"
                                   "Content-Type: application/octet-stream\r\n"
                                   "Content-Disposition: form-data; name=\"fileData\"; "
                                   "filename=\"mon %22clich\xC3\xA9%22%0D%0Anote%0D%0A.jpg\"\r\n"
                                   "\r\n"
                                 + bytes.toStdString() + "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(request.body, expected);
    EXPECT_EQ(request.header("Authorization"), "Bearer jeton");
    EXPECT_TRUE(request.header("X-Key").has_value());
}

TEST_F(UploadTest, IsNotCutAtTheNetworkDelay)
{
    testsupport::ManualClock clock;
    // With a one-second call delay, moving the clock 10 s would cut a plain call, but the upload
    // must wait on.
    appConstants().setNetworkCallDelay(1);
    Fault held;  // answered once the faults are cleared
    held.status = 200;
    held.body = "{}";
    held.delay = 1h;
    backend().setFault("POST", "/profile/uploadpicture", held);
    const QString path = writeFile(QStringLiteral("photo.jpg"), QByteArray(64 * 1024, 'x'));

    // The answer, or what the upload failed with.
    std::optional<QString> answer;
    auto run = [](network::ApiClient *client, QString path, std::optional<QString> &answer) -> QCoro::Task<void> {
        try {
            answer = co_await client->upload(QStringLiteral("/profile/uploadpicture"), std::move(path));
        } catch (const Failure &failure) {
            // A failure is turned into text so a mismatch shows its kind and message.
            answer = QStringLiteral("failure of kind %1: %2").arg(int(failure.kind)).arg(failure.message);
        } catch (const std::exception &error) {
            answer = QStringLiteral("exception: %1").arg(QString::fromLocal8Bit(error.what()));
        }
    };
    QCoro::Task<void> pending = run(client.get(), path, answer);
    ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
    clock.advance(10s);
    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, QStringLiteral("{}"));
}

TEST_F(UploadTest, FailsAsALostConnectionAfterAStretchWithoutProgress)
{
    testsupport::ManualClock clock;
    // An upload that makes no progress for 500 ms is cut.
    network::ApiClient::uploadStallTimeout = 500ms;
    Fault silent;
    silent.status = 200;
    silent.body = "{}";
    silent.delay = 1h;  // cut short when the client hangs up
    backend().setFault("POST", "/profile/uploadpicture", silent);
    const QString path = writeFile(QStringLiteral("photo.jpg"), QByteArray(64 * 1024, 'x'));

    std::optional<Failure> failure;
    bool done = false;
    auto run = [](network::ApiClient *client, QString path, bool &done,
                  std::optional<Failure> &failure) -> QCoro::Task<void> {
        try {
            co_await client->upload(QStringLiteral("/profile/uploadpicture"), std::move(path));
        } catch (const Failure &caught) {
            failure = caught;
        }
        done = true;
    };
    QCoro::Task<void> pending = run(client.get(), path, done, failure);
    // The whole file went out; from then on nothing moves.
    ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
    // Lets the whole file go out before the clock moves, so the stall timer starts from the last
    // progress.
    testsupport::drainEvents();
    // At 499 ms without progress the upload is still running. The next millisecond reaches 500 ms
    // and ends it as a lost connection.
    clock.advance(499ms);
    EXPECT_FALSE(done);
    clock.advance(1ms);
    ASSERT_TRUE(testsupport::waitFor([&] { return done; }));
    EXPECT_EQ(failure, Failure::noConnection());
}

TEST_F(UploadTest, KnowsTheFileTypeErrorKey)
{
    const QString path = writeFile(QStringLiteral("photo.gif"), "GIF89a");
    struct Case
    {
        std::string body;
        Failure expected;
    };
    // The upload knows file_type_not_supported and gives its own message for it. Any other key
    // gives the default generic failure.
    for (const Case &c : {Case{R"({"errorKey":"file_type_not_supported"})",
                               Failure::refused(QStringLiteral("file_type_not_supported"),
                                                QStringLiteral("Type de fichier non supporté"))},
                          Case{R"({"errorKey":"other"})", Failure::generic()}}) {
        answer("POST", "/profile/uploadpicture", 400, c.body);
        try {
            runTask(client->upload(QStringLiteral("/profile/uploadpicture"), path));
            ADD_FAILURE() << "the upload succeeded";
        } catch (const Failure &failure) {
            EXPECT_EQ(failure, c.expected);
        }
    }
}

}  // namespace
