// The server core under load and abuse: bounded request log, body limit whatever the framing,
// idle connections that never starve a new call, and the listen backlog.
#include "backend/http/request_log.h"
#include "backend/raw_client.h"
#include "support/backend_fixture.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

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

class ServerCoreTest : public BackendTest
{
};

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
    // Connections that send nothing each hold a worker until they time out.
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(backend().port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        idle.push_back(sock);
    }
    backendtest::RawClient client(backend().port());
    client.setReadTimeout(std::chrono::seconds(60));
    QElapsedTimer elapsed;
    elapsed.start();
    const backendtest::RawAnswer answer = client.send("GET", "/nowhere", {});
    const qint64 waited = elapsed.elapsed();
    for (const int sock : idle)
        ::close(sock);
    EXPECT_NE(answer.status, 0);
    // Behind 200 idle connections a starved call waits for them to time out, tens of seconds;
    // the bound leaves room for a machine ten times slower.
    EXPECT_LT(waited, 10000);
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
