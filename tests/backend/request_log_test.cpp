// The request log keeps what a client sent, byte for byte.
#include "backend/raw_client.h"
#include "support/backend_fixture.h"

#include <gtest/gtest.h>

using backendtest::rawExchange;
using backendtest::xKeyAt;

class RequestLogTest : public BackendTest
{
protected:
    QByteArray exchange(const QByteArray &request) { return rawExchange(backend().port(), request); }
};

TEST_F(RequestLogTest, KeepsHeaderOrderAndSpelling)
{
    const QByteArray xKey = xKeyAt(QDateTime::currentDateTimeUtc());
    const QByteArray answer = exchange(
        "POST /v1/authentication HTTP/1.1\r\nHost: localhost\r\n"
        "Content-Type: application/json; charset=utf-8\r\nX-Key: "
        + xKey + "\r\nauthorization: Bearer abc\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    ASSERT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    const LoggedRequest &logged = requests[0];
    EXPECT_EQ(logged.method, "POST");
    EXPECT_EQ(logged.headerNames(), (std::vector<std::string>{"Host", "Content-Type", "X-Key", "authorization",
                                                              "Content-Length", "Connection"}));
    EXPECT_EQ(logged.header("x-key"), xKey.toStdString());
    EXPECT_EQ(logged.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(logged.body, "{}");
}

TEST_F(RequestLogTest, KeepsMultipartBytesAndTheRawTarget)
{
    const std::string body = std::string(
                                 "--frontiere\r\nContent-Type: application/octet-stream\r\n"
                                 "Content-Disposition: form-data; name=\"fileData\"; filename=\"photo%22.jpg\"\r\n\r\n")
                             + std::string("\xFF\xD8\0\r\n--fr\xFF\xD9", 10) + "\r\n--frontiere--\r\n";
    const QByteArray request = "POST /v1/profile/uploadpicture?x=a%20b HTTP/1.1\r\nHost: localhost\r\n"
                               "Content-Type: multipart/form-data; boundary=frontiere\r\nContent-Length: "
                               + QByteArray::number(qsizetype(body.size())) + "\r\nConnection: close\r\n\r\n"
                               + QByteArray::fromStdString(body);
    exchange(request);
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v1/profile/uploadpicture?x=a%20b");
    EXPECT_EQ(requests[0].path(), "/v1/profile/uploadpicture");
    EXPECT_EQ(requests[0].body, body);
}

TEST_F(RequestLogTest, ChunkedBodyIsKeptDecoded)
{
    exchange("POST /v1/authentication HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n"
             "Connection: close\r\n\r\n5\r\n{\"a\":\r\n4\r\n\"b\"}\r\n0\r\n\r\n");
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "{\"a\":\"b\"}");
}

TEST_F(RequestLogTest, RequestsOnOneConnectionAreLoggedApart)
{
    const QByteArray xKey = xKeyAt(QDateTime::currentDateTimeUtc());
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
    EXPECT_EQ(requests[1].headerNames(), (std::vector<std::string>{"Host", "X-Key", "Connection"}));
}

TEST_F(RequestLogTest, BodilessPostWithoutLengthIsAnsweredAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    const QByteArray answer = exchange(
        "POST /v1/resetpassword/demo%40kavro.test/sendemail HTTP/1.1\r\nHost: localhost\r\n"
        "Content-Type: application/json\r\nX-Key: "
        + xKeyAt(QDateTime::currentDateTimeUtc()) + "\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    // A server that waited for a body would answer only at its client time-out (20 s); the bound
    // leaves room for a machine ten times slower.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(backend().requests().at(0).header("Content-Length"), std::nullopt);
}
