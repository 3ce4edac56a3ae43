// The request log keeps what a client sent, byte for byte, and a back-end's own log keeps no
// password, code or token.
#include "backend/http/request_log.h"
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/table_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using backendtest::rawExchange;
using backendtest::xKeyAt;

// Fixture whose tests reach the BackendTest back-end with hand-written HTTP bytes, so header case,
// order and framing are exactly what the test wrote.
class RequestLogTest : public BackendTest
{
protected:
    // Sends the request to the fixture back-end's port through rawExchange and returns the whole
    // answer as bytes.
    QByteArray exchange(const QByteArray &request) { return rawExchange(backend().port(), request); }
};

TEST_F(RequestLogTest, KeepsHeaderOrderAndSpelling)
{
    const QByteArray xKey = xKeyAt(QDateTime::currentDateTimeUtc());
    // The header names mix spellings, including a lower-case "authorization". The `{}` body is
    // answered with 400, yet the request must still be logged.
    const QByteArray answer = exchange(
        "POST /v1/authentication HTTP/1.1\r\nHost: localhost\r\n"
        "Content-Type: application/json; charset=utf-8\r\nX-Key: "
        + xKey + "\r\nauthorization: Bearer abc\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    // Stops here, before the log is read, when no answer or an unexpected one came back.
    ASSERT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    const LoggedRequest &logged = requests[0];
    EXPECT_EQ(logged.method, "POST");
    // headerNames keeps the order the client sent and each name's own spelling.
    EXPECT_EQ(logged.headerNames(), (std::vector<std::string>{"Host", "Content-Type", "X-Key", "authorization",
                                                              "Content-Length", "Connection"}));
    // Looking up "x-key" finds the header sent as "X-Key", so header() matches names whatever
    // their case.
    EXPECT_EQ(logged.header("x-key"), xKey.toStdString());
    EXPECT_EQ(logged.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(logged.body, "{}");
}

TEST_F(RequestLogTest, KeepsMultipartBytesAndTheRawTarget)
{
    // The file part holds 10 bytes, given with an explicit length so the NUL byte is kept: FF D8,
    // NUL, CR LF, "--fr", FF D9. The "--fr" looks like the start of a boundary line, so the log
    // must neither split nor alter the body there.
    const std::string body = std::string(
                                 "--frontiere\r\nContent-Type: application/octet-stream\r\n"
                                 "Content-Disposition: form-data; name=\"fileData\"; filename=\"photo%22.jpg\"\r\n\r\n")
                             + std::string("\xFF\xD8\0\r\n--fr\xFF\xD9", 10) + "\r\n--frontiere--\r\n";
    // The query holds "%20", so the test can check that the target is logged still encoded.
    // Content-Length is worked out from the real body size.
    const QByteArray request = "POST /v1/profile/uploadpicture?x=a%20b HTTP/1.1\r\nHost: localhost\r\n"
                               "Content-Type: multipart/form-data; boundary=frontiere\r\nContent-Length: "
                               + QByteArray::number(qsizetype(body.size())) + "\r\nConnection: close\r\n\r\n"
                               + QByteArray::fromStdString(body);
    exchange(request);
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    // target is the raw request target, query included; path() is that target without its query.
    EXPECT_EQ(requests[0].target, "/v1/profile/uploadpicture?x=a%20b");
    EXPECT_EQ(requests[0].path(), "/v1/profile/uploadpicture");
    EXPECT_EQ(requests[0].body, body);
}

TEST_F(RequestLogTest, ChunkedBodyIsKeptDecoded)
{
    // Two chunks of 5 and 4 bytes, `{"a":` and `"b"}`, then the closing zero-size chunk. The log
    // must hold their joined 9 bytes and no chunk-size lines.
    exchange("POST /v1/authentication HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n"
             "Connection: close\r\n\r\n5\r\n{\"a\":\r\n4\r\n\"b\"}\r\n0\r\n\r\n");
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "{\"a\":\"b\"}");
}

TEST_F(RequestLogTest, RequestsOnOneConnectionAreLoggedApart)
{
    const QByteArray xKey = xKeyAt(QDateTime::currentDateTimeUtc());
    // The first request has Content-Length 0 and no "Connection: close", so the connection stays
    // open for the second request, which closes it.
    const QByteArray one = "POST /v1/resetpassword/demo%40kavro.test/sendemail HTTP/1.1\r\nHost: localhost\r\nX-Key: "
                           + xKey + "\r\nContent-Length: 0\r\n\r\n";
    const QByteArray two = "GET /v1/moncompte HTTP/1.1\r\nHost: localhost\r\nX-Key: " + xKey
                           + "\r\nConnection: close\r\n\r\n";
    const QByteArray answer = exchange(one + two);
    EXPECT_EQ(answer.count("HTTP/1.1 "), 2) << answer.toStdString();
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/v1/resetpassword/demo%40kavro.test/sendemail");
    EXPECT_EQ(requests[1].method, "GET");
    // The second entry lists only its own headers, so nothing from the first request carries over.
    EXPECT_EQ(requests[1].headerNames(), (std::vector<std::string>{"Host", "X-Key", "Connection"}));
}

TEST_F(RequestLogTest, BodilessPostWithoutLengthIsAnsweredAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    // A POST with neither Content-Length nor Transfer-Encoding, so the server has to treat it as
    // having no body.
    const QByteArray answer = exchange(
        "POST /v1/resetpassword/demo%40kavro.test/sendemail HTTP/1.1\r\nHost: localhost\r\n"
        "Content-Type: application/json\r\nX-Key: "
        + xKeyAt(QDateTime::currentDateTimeUtc()) + "\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    // A server that waited for a body would answer only at its client time-out (20 s); the bound
    // leaves room for a machine ten times slower.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    // The log adds no Content-Length header that the client did not send.
    EXPECT_EQ(backend().requests().at(0).header("Content-Length"), std::nullopt);
}

// What the log keeps of a request that carries a secret.
struct SecretCase
{
    // Label of the case.
    const char *name;
    // Headers given to withoutSecrets, in order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Headers expected back, in the same order, with credential values replaced.
    std::vector<std::pair<std::string, std::string>> keptHeaders;
    std::string keptBody;
};

class WithoutSecretsTest : public testing::TestWithParam<SecretCase>
{};

TEST_P(WithoutSecretsTest, MasksPasswordsCodesAndTokens)
{
    // Builds a LoggedRequest directly and runs withoutSecrets on it, so no server is involved.
    const SecretCase &c = GetParam();
    LoggedRequest request;
    request.method = "POST";
    request.target = "/v1/x";
    request.headers = c.headers;
    request.body = c.body;
    const LoggedRequest kept = backend::withoutSecrets(request);
    EXPECT_EQ(kept.headers, c.keptHeaders);
    EXPECT_EQ(kept.body, c.keptBody);
    EXPECT_EQ(kept.target, request.target);
}

using Headers = std::vector<std::pair<std::string, std::string>>;
// The Content-Type decides how the body is read when looking for secrets: as JSON, as a form, or
// as multipart.
const Headers json{{"Content-Type", "application/json"}};
const Headers form{{"Content-Type", "application/x-www-form-urlencoded"}};
const Headers multipart{{"Content-Type", "multipart/form-data; boundary=b"}};

// The cases check several rules. Key names match whatever their case ("Code") and at any depth. A
// number becomes the string "[redacted]". A body with no secret keeps its spacing. A form key that
// is percent-encoded ("pass%77ord" is "password") has its value masked while the key stays
// encoded. A field with no "=" is kept. A cut JSON body that names a secret is replaced whole.
// Multipart bodies are kept as sent. The authorization and Cookie header values are masked, while
// X-Key is kept.
INSTANTIATE_TEST_SUITE_P(
    Requests, WithoutSecretsTest,
    testing::Values(
        SecretCase{"SignIn", json, R"({"email":"a@b.fr","password":"s3cret"})", json,
                   R"({"email":"a@b.fr","password":"[redacted]"})"},
        SecretCase{"PasswordChange", json, R"({"confirmPassword":"n","newPassword":"n","token":"1234"})", json,
                   R"({"confirmPassword":"[redacted]","newPassword":"[redacted]","token":"[redacted]"})"},
        SecretCase{"NestedAndNumeric", json, R"({"a":[{"Code":1234}],"b":{"deviceToken":"t"}})", json,
                   R"({"a":[{"Code":"[redacted]"}],"b":{"deviceToken":"[redacted]"}})"},
        SecretCase{"NoSecretKeptByteForByte", json, "{ \"name\" : \"Cardiologie\" }", json,
                   "{ \"name\" : \"Cardiologie\" }"},
        SecretCase{"Form", form, "email=a%40b.fr&pass%77ord=s3cret&x", form, "email=a%40b.fr&pass%77ord=[redacted]&x"},
        SecretCase{"CutJsonNamingASecret", json, R"({"password":"s3cret")", json, "[redacted]"},
        SecretCase{"FileKept", multipart, "--b\r\n\r\npassword\r\n--b--\r\n", multipart,
                   "--b\r\n\r\npassword\r\n--b--\r\n"},
        SecretCase{"CredentialHeaders",
                   {{"authorization", "Bearer abc"}, {"Cookie", "s=1"}, {"X-Key", "k"}},
                   "",
                   {{"authorization", "[redacted]"}, {"Cookie", "[redacted]"}, {"X-Key", "k"}},
                   ""}),
    testsupport::CaseName());

TEST(RequestLogSecrets, TheBackEndsLogKeepsNoPasswordCodeOrToken)
{
    // A back-end as it runs for the application: its log keeps no secret.
    LocalBackend::Options options = testsupport::backendOptions();
    // The shared test options may set logSecrets. Resetting it to a default-constructed Options
    // value makes this server log the way a default back-end does.
    options.logSecrets = LocalBackend::Options().logSecrets;
    LocalBackend server(options);
    server.start();
    backendtest::RawClient client(server.port());
    const QString email = QString::fromLatin1(sample::demoEmail);
    const QString token = client.login(email, sample::password());
    ASSERT_FALSE(token.isEmpty());
    // Sending the mail makes the server hold a code, which lastCodeFor then reads. The
    // change-password call needs that code as its "token".
    ASSERT_EQ(client.post("/profile/demo%40kavro.test/sendemail", token, {}).status, 200);
    const QString code = server.lastCodeFor(email).value_or(QString());
    ASSERT_FALSE(code.isEmpty());
    const QString newPassword = QStringLiteral("Nouveau-mot-2-passe");
    ASSERT_EQ(client
                  .post("/profile/demo%40kavro.test/changepassword", token,
                        {{"token", code}, {"newPassword", newPassword}, {"confirmPassword", newPassword}})
                  .status,
              200);
    ASSERT_EQ(client.post("/notification/setdevicetoken", token, {{"token", "jeton-de-l-appareil"}}).status, 200);
    EXPECT_EQ(client
                  .send("DELETE", "/profile/deleteaccount", backendtest::signedInHeaders(token),
                        R"({"password":"Nouveau-mot-2-passe"})", "application/json")
                  .status,
              200);

    const std::vector<LoggedRequest> requests = server.requests();
    // Five calls: sign-in, send mail, change password, set device token, delete account.
    ASSERT_EQ(requests.size(), 5u);
    for (const LoggedRequest &request : requests) {
        // Flattens the method, target, body and every header into one text, so each secret is
        // looked for anywhere in the entry.
        std::string kept = request.method + " " + request.target + "\n" + request.body;
        for (const auto &[name, value] : request.headers)
            kept += "\n" + name + ": " + value;
        // "jeton-de-l" is a prefix of the device token, so a token kept only in part is caught
        // too. The delete call's password is newPassword, which is also searched for.
        for (const QString &secret : {sample::password(), token, code, newPassword, QStringLiteral("jeton-de-l")})
            EXPECT_EQ(kept.find(secret.toStdString()), std::string::npos) << kept;
    }
}
