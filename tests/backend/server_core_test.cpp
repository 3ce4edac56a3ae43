// The server core under load and abuse: bounded request log, body limit whatever the framing,
// idle connections that never starve a new call and are closed in the end, requests sent a
// byte at a time that are closed at their deadline, kept-alive connections, and the listen
// backlog.
#include "backend/http/request_framing.h"
#include "backend/http/request_log.h"
#include "backend/raw_client.h"
#include "support/backend_fixture.h"
#include "support/table_cases.h"
#include "support/test_support.h"

#include "deployment_settings.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using backendtest::allowDescriptorsFor;
using backendtest::rawExchange;

namespace {

LoggedRequest requestWithBody(std::string target, size_t bodyBytes)
{
    LoggedRequest request;
    request.method = "POST";
    request.target = std::move(target);
    request.body = std::string(bodyBytes, 'x');
    return request;
}

std::vector<std::string> targetsOf(const std::vector<LoggedRequest> &requests)
{
    std::vector<std::string> targets;
    for (const LoggedRequest &request : requests)
        targets.push_back(request.target);
    return targets;
}

int connectToLoopback(int port)
{
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

}  // namespace

TEST(RequestLogBounds, KeepsTheLatestRequestsWithinItsCountAndBodyBytes)
{
    backend::RequestLog log(3, 100);
    for (const char *target : {"/1", "/2", "/3", "/4", "/5"})
        log.append(requestWithBody(target, 10));
    EXPECT_EQ(targetsOf(log.all()), (std::vector<std::string>{"/3", "/4", "/5"}));

    // Body bytes: a large body pushes the older ones out, and is itself kept.
    log.append(requestWithBody("/big", 95));
    EXPECT_EQ(targetsOf(log.all()), (std::vector<std::string>{"/big"}));
    log.append(requestWithBody("/huge", 500));
    EXPECT_EQ(targetsOf(log.all()), (std::vector<std::string>{"/huge"}));

    log.clear();
    EXPECT_TRUE(log.all().empty());
    log.append(requestWithBody("/after", 10));
    EXPECT_EQ(targetsOf(log.all()), (std::vector<std::string>{"/after"}));
}

// Where the server finds a request's end, before a worker serves it.
struct FramingCase
{
    const char *name;
    std::string bytes;
    std::optional<size_t> size;  // none: the request has not all come
    int refusal = 0;
};

void PrintTo(const FramingCase &c, std::ostream *os)
{
    *os << c.name;
}

class RequestFramingTest : public testing::TestWithParam<FramingCase>
{};

TEST_P(RequestFramingTest, FindsWhereTheFirstRequestEnds)
{
    const FramingCase &c = GetParam();
    const std::optional<backend::RequestFrame> frame = backend::frameRequest(c.bytes, 1000);
    ASSERT_EQ(frame.has_value(), c.size.has_value());
    if (frame) {
        EXPECT_EQ(frame->size, *c.size);
        EXPECT_EQ(frame->refusal, c.refusal);
    }
}

const std::string getHead = "GET /v1/a HTTP/1.1\r\nHost: localhost\r\n\r\n";
const std::string postHead = "POST /v1/a HTTP/1.1\r\nContent-Length: 5\r\n\r\n";
const std::string chunkedHead = "POST /v1/a HTTP/1.1\r\ntransfer-encoding:  Chunked \r\n\r\n";
const std::string chunks = "4\r\nabcd\r\n0\r\n\r\n";
// httplib skips a header line that ends in a line feed alone.
const std::string lineFeedHead = "GET /v1/a HTTP/1.1\r\nX: y\n\r\n";
const std::string largePostHead = "POST /v1/a HTTP/1.1\r\nContent-Length: 2000\r\n\r\n";
const std::string twoLengthsHead = "POST /v1/a HTTP/1.1\r\nContent-Length: 2\r\ncontent-length:  5\r\n\r\n";
const std::string lengthListHead = "POST /v1/a HTTP/1.1\r\nContent-Length: 5, 2\r\n\r\n";
const std::string sameLengthsHead = "POST /v1/a HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5 , 5\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestFramingTest,
    testing::Values(FramingCase{"HeadBegun", "GET /v1/a HTTP/1.1\r\nHost: local", std::nullopt},
                    FramingCase{"HeadWithoutBody", getHead, getHead.size()},
                    FramingCase{"NextRequestLeftAfterIt", getHead + "GET /v1/b", getHead.size()},
                    FramingCase{"LineEndedByLineFeedAloneSkipped", lineFeedHead, lineFeedHead.size()},
                    FramingCase{"BodyBegun", postHead + "abc", std::nullopt},
                    FramingCase{"BodyWhole", postHead + "abcde" + getHead, postHead.size() + 5},
                    FramingCase{"BodyPastTheLimit", largePostHead + "ab", largePostHead.size(), 413},
                    FramingCase{"DifferingLengths", twoLengthsHead + "abcde", twoLengthsHead.size(), 400},
                    FramingCase{"DifferingLengthsInAList", lengthListHead + "abcde", lengthListHead.size(), 400},
                    FramingCase{"TheSameLengthTwice", sameLengthsHead + "abcde", sameLengthsHead.size() + 5},
                    FramingCase{"ChunksBegun", chunkedHead + "4\r\nabcd\r\n", std::nullopt},
                    FramingCase{"ChunksWhole", chunkedHead + chunks + getHead, chunkedHead.size() + chunks.size()},
                    FramingCase{"ChunkSizeNoNumber", chunkedHead + "zz\r\nabcd", chunkedHead.size() + 4},
                    FramingCase{"ChunkPastTheLimit", chunkedHead + "fffff\r\n", chunkedHead.size(), 413}),
    testsupport::CaseName());

class ServerCoreTest : public BackendTest
{};

TEST_F(ServerCoreTest, RequestsSentTogetherAreAnsweredInTurn)
{
    backendtest::TlsClientConnection connection(backend().port());
    ASSERT_TRUE(connection.isSecured());
    ASSERT_TRUE(connection.send("GET /v1/nowhere HTTP/1.1\r\nHost: localhost\r\n\r\n"
                                "POST /v1/elsewhere HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2\r\n\r\n{}"
                                "GET /v1/nowhere/again HTTP/1.1\r\nHost: localhost\r\n\r\n"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(connection.readAnswer().status, 404) << "request " << i;
    std::vector<std::string> targets;
    for (const LoggedRequest &request : backend().requests())
        targets.push_back(request.target + " " + request.body);
    EXPECT_EQ(targets, (std::vector<std::string>{"/v1/nowhere ", "/v1/elsewhere {}", "/v1/nowhere/again "}));
}

TEST_F(ServerCoreTest, AChunkedBodyPastTheLimitIsRefused)
{
    backend().setFault("POST", "/probe", Fault{.status = 200, .body = "{}"});
    const auto chunkedPost = [](size_t bytes) {
        QByteArray request = "POST /v1/probe HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n"
                             "Connection: close\r\n\r\n";
        const QByteArray chunk(1024 * 1024, 'a');
        for (size_t sent = 0; sent < bytes; sent += size_t(chunk.size()))
            request += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        return request + "0\r\n\r\n";
    };
    EXPECT_TRUE(rawExchange(backend().port(), chunkedPost(1024 * 1024)).startsWith("HTTP/1.1 200"));
    const QByteArray answer = rawExchange(backend().port(), chunkedPost(40 * 1024 * 1024), std::chrono::seconds(20));
    EXPECT_FALSE(answer.startsWith("HTTP/1.1 200")) << answer.left(200).toStdString();
}

TEST_F(ServerCoreTest, IdleConnectionsNeverStarveANewCall)
{
    // Far more idle connections than workers: half of them send nothing, half stop in the
    // middle of their first TLS record. Each end of them is a descriptor of this process.
    constexpr int idleCount = 600;
    allowDescriptorsFor(idleCount);
    std::vector<int> idle;
    for (int i = 0; i < idleCount; ++i) {
        const int sock = connectToLoopback(backend().port());
        ASSERT_GE(sock, 0) << "no connection for idle connection " << i;
        if (i % 2 == 1) {
            // The head of a handshake record that announces 512 bytes, and 3 of them.
            const char partialRecord[] = "\x16\x03\x01\x02\x00\x01\x00\x01";
            ASSERT_EQ(::send(sock, partialRecord, sizeof partialRecord - 1, MSG_NOSIGNAL),
                      ssize_t(sizeof partialRecord - 1));
        }
        idle.push_back(sock);
    }
    backendtest::RawClient client(backend().port());
    client.setReadTimeout(std::chrono::seconds(60));
    QElapsedTimer elapsed;
    elapsed.start();
    const backendtest::RawAnswer answer = client.send("GET", "/nowhere", {});
    const qint64 waited = elapsed.elapsed();
    // The call did not wait for idle connections to be given up: the server still holds them all.
    int closedByServer = 0;
    for (const int sock : idle) {
        pollfd fd{sock, POLLIN | POLLRDHUP, 0};
        closedByServer += ::poll(&fd, 1, 0) > 0;
        ::close(sock);
    }
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(closedByServer, 0) << "answered after " << waited << " ms";
    // Behind 600 idle connections a starved call waits for them to time out, minutes (eight
    // workers, seconds each); the bound leaves room for a machine ten times slower.
    EXPECT_LT(waited, 30000);
}

TEST(ServerCore, RequestsSentAByteAtATimeNeverStarveNewCallsAndAreClosedAtTheirDeadline)
{
    // A back-end of its own, whose requests must arrive whole within a short time (the default
    // is generous); far more slow connections than the server has workers.
    LocalBackend::Options options = testsupport::backendOptions();
    options.clientTimeoutSeconds = int(std::ceil(2 * testsupport::timeFactor()));
    const std::chrono::seconds deadline(options.clientTimeoutSeconds);
    LocalBackend server(options);
    server.start();
    constexpr int slowCount = 300;
    allowDescriptorsFor(slowCount);
    // A write to a connection that the server has just closed must not end the test.
    backendtest::blockSigpipe();
    std::vector<std::unique_ptr<backendtest::TlsClientConnection>> slow;
    for (int i = 0; i < slowCount; ++i) {
        slow.push_back(std::make_unique<backendtest::TlsClientConnection>(server.port()));
        ASSERT_TRUE(slow.back()->isSecured()) << "slow connection " << i;
    }
    const auto stillOpen = [&slow] {
        return int(std::count_if(slow.begin(), slow.end(), [](const auto &c) { return !c->isClosedByServer(); }));
    };

    // Each round gives every slow connection the next byte of its request (the request line,
    // a header line, then a header value that never ends) and makes a new call on a connection
    // of its own; the rounds go on until the server has closed every slow connection.
    const std::string head = "GET /v1/nowhere HTTP/1.1\r\nHost: localhost\r\nX-Slow: ";
    constexpr std::chrono::milliseconds interval(100);
    backendtest::RawClient client(server.port());
    client.setReadTimeout(testsupport::patience());
    QElapsedTimer sinceFirstByte;
    const QDeadlineTimer giveUp(deadline + testsupport::patience());
    int answeredWhileAllWereOpen = 0;
    qint64 firstCloseAfterMs = -1;
    int open = slowCount;
    for (size_t sent = 0; open > 0 && !giveUp.hasExpired(); ++sent) {
        const char byte = sent < head.size() ? head[sent] : 'a';
        if (sent == 0)
            sinceFirstByte.start();
        for (const auto &connection : slow)
            connection->send(std::string_view(&byte, 1));
        const backendtest::RawAnswer answer = client.send("GET", "/nowhere", {});
        ASSERT_EQ(answer.status, 404) << "a new call after " << sinceFirstByte.elapsed() << " ms of slow requests, "
                                      << open << " of them open";
        const int openAfter = stillOpen();
        answeredWhileAllWereOpen += openAfter == slowCount;
        if (openAfter < slowCount && firstCloseAfterMs < 0)
            firstCloseAfterMs = sinceFirstByte.elapsed();
        open = openAfter;
        // The next byte after an interval, or as soon as the server closes a slow connection.
        std::vector<pollfd> watched;
        for (const auto &connection : slow) {
            if (!connection->isClosedByServer())
                watched.push_back(pollfd{connection->socket(), POLLRDHUP, 0});
        }
        ::poll(watched.data(), nfds_t(watched.size()), int(interval.count()));
    }
    EXPECT_GT(answeredWhileAllWereOpen, 0);
    EXPECT_EQ(open, 0) << "slow connections still open " << sinceFirstByte.elapsed() << " ms after their first byte";
    // None was closed before its deadline, counted from its first byte.
    EXPECT_GE(firstCloseAfterMs, qint64(std::chrono::milliseconds(deadline).count()));
}

TEST(ServerCore, AKeptConnectionServesRequestsInTurnThenIsClosedWhenIdle)
{
    // A back-end of its own, with a short idle time (the default is long).
    LocalBackend::Options options = testsupport::backendOptions();
    options.keepAliveIdleSeconds = 1;
    LocalBackend server(options);
    server.start();
    QSslSocket socket;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QString::fromUtf8(deployment::extraCaFile));
    socket.setSslConfiguration(configuration);
    socket.connectToHostEncrypted(QStringLiteral("localhost"), quint16(server.port()));
    ASSERT_TRUE(socket.waitForEncrypted(30000)) << socket.errorString().toStdString();
    const QByteArray request = "GET /v1/nowhere HTTP/1.1\r\nHost: localhost\r\n\r\n";
    for (int i = 0; i < 3; ++i) {
        socket.write(request);
        QByteArray answer;
        while (!answer.contains("not_found") && socket.waitForReadyRead(30000))
            answer += socket.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << "request " << i << ": " << answer.toStdString();
    }
    // Then, silent, it is closed by the server.
    EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState
                || socket.waitForDisconnected(int(testsupport::patience().count())));
}

TEST(ServerCore, AConnectionThatNeverSecuresItselfIsClosedAfterTheClientTimeOut)
{
    // A back-end of its own, with a short client time-out (the default is generous).
    LocalBackend::Options options = testsupport::backendOptions();
    options.clientTimeoutSeconds = 1;
    LocalBackend server(options);
    server.start();
    const int sock = connectToLoopback(server.port());
    ASSERT_GE(sock, 0);
    pollfd fd{sock, POLLIN | POLLRDHUP, 0};
    EXPECT_EQ(::poll(&fd, 1, int(testsupport::patience().count())), 1);
    char byte = 0;
    EXPECT_EQ(::recv(sock, &byte, 1, 0), 0);
    ::close(sock);
}

TEST_F(ServerCoreTest, TheListenBacklogHoldsABurstOfClients)
{
    // `ss` shows a listening socket's backlog as its send queue.
    const std::string command = "ss -ltnH 'sport = :" + std::to_string(backend().port()) + "'";
    FILE *pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    if (!read)
        GTEST_SKIP() << "ss shows no listening socket here";
    char state[64] = {};
    int receiveQueue = 0;
    int backlog = 0;
    ASSERT_EQ(std::sscanf(line, "%63s %d %d", state, &receiveQueue, &backlog), 3) << line;
    EXPECT_GE(backlog, 128) << line;
}
