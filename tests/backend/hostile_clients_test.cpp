// The server core against hostile clients: the requests it holds at once stay within a bound,
// clients that begin requests and never end them keep no upload from being read, even when they
// come back as soon as they are closed, clients that read nothing of a large answer hold no
// worker, a request with two lengths is refused, and a kept-alive connection serves as many
// requests as its client sends, whatever other clients do with theirs.
#include "backend/data/jpeg_pictures.h"
#include "backend/http/tls_server.h"
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/table_cases.h"
#include "support/test_support.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using backendtest::TlsClientConnection;
using namespace std::chrono_literals;

namespace {

const std::string nowhere = "GET /v1/nowhere HTTP/1.1\r\nHost: localhost\r\n\r\n";

// Waits until the server has closed the connection (it sent its close or reset it).
bool closedByServerInTime(int socket)
{
    pollfd fd{socket, POLLRDHUP, 0};
    return ::poll(&fd, 1, int(testsupport::patience().count())) > 0;
}

}  // namespace

class HostileClientsTest : public BackendTest
{};

TEST_F(HostileClientsTest, AKeptConnectionServesEveryRequestWhileOtherClientsDropTheirs)
{
    TlsClientConnection kept(backend().port());
    ASSERT_TRUE(kept.isSecured());
    // Far more requests than a connection used to serve (5); before each, another client drops
    // its connection without a TLS close notice, which leaves an error behind on the thread that
    // reads it.
    for (int i = 0; i < 20; ++i) {
        {
            TlsClientConnection dropped(backend().port());
            ASSERT_TRUE(dropped.isSecured());
            ASSERT_TRUE(dropped.send(nowhere));
            ASSERT_EQ(dropped.readAnswer().status, 404);
            ::shutdown(dropped.socket(), SHUT_WR);
            ASSERT_TRUE(closedByServerInTime(dropped.socket())) << "drop " << i;
        }
        ASSERT_TRUE(kept.send(nowhere)) << "request " << i;
        const backendtest::RawAnswer answer = kept.readAnswer();
        ASSERT_EQ(answer.status, 404) << "request " << i << " on the kept connection";
    }
    EXPECT_FALSE(kept.isClosedByServer());
}

// A request whose head gives its length twice.
struct LengthsCase
{
    const char *name;
    std::string lengths;  // the Content-Length header lines
    const char *status;   // the start of the one answer
    const char *body;     // its body
};

class TwoLengthsTest : public BackendTest, public testing::WithParamInterface<LengthsCase>
{};

TEST_P(TwoLengthsTest, DifferingLengthsAreRefused)
{
    const LengthsCase &c = GetParam();
    backend().setFault("POST", "/probe", Fault{.status = 200, .body = "{}"});
    const QByteArray answer = backendtest::rawExchange(backend().port(),
                                                       QByteArray::fromStdString(
                                                           "POST /v1/probe HTTP/1.1\r\nHost: localhost\r\n" + c.lengths
                                                           + "Connection: close\r\n\r\n{}abc"));
    EXPECT_TRUE(answer.startsWith(c.status)) << answer.toStdString();
    EXPECT_TRUE(answer.endsWith(c.body)) << answer.toStdString();
    EXPECT_EQ(answer.count("HTTP/1.1 "), 1) << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TwoLengthsTest,
    testing::Values(LengthsCase{"TwoHeaders", "Content-Length: 2\r\nContent-Length: 5\r\n", "HTTP/1.1 400",
                                R"({"errorKey":"bad_request"})"},
                    LengthsCase{"OneList", "Content-Length: 2, 5\r\n", "HTTP/1.1 400", R"({"errorKey":"bad_request"})"},
                    LengthsCase{"TheSameTwice", "Content-Length: 5\r\ncontent-length: 5\r\n", "HTTP/1.1 200", "{}"}),
    testsupport::CaseName());

// A 3 MB request: past the size of a call that sends no file, within that of an upload.
struct SizeCase
{
    const char *name;
    std::string path;
    size_t sent;  // the body bytes sent of the 3 MB announced
    int status;
};

class RequestSizeTest : public BackendTest, public testing::WithParamInterface<SizeCase>
{};

TEST_P(RequestSizeTest, OnlyAnUploadMaySendALargeBody)
{
    const SizeCase &c = GetParam();
    backendtest::blockSigpipe();
    TlsClientConnection connection(backend().port());
    ASSERT_TRUE(connection.isSecured());
    const size_t announced = 3 * 1024 * 1024;
    ASSERT_TRUE(connection.send("POST /v1" + c.path + " HTTP/1.1\r\nHost: localhost\r\nAuthorization: Bearer "
                                + backend().signIn(QString::fromLatin1(sample::demoEmail)).toStdString()
                                + "\r\nContent-Length: " + std::to_string(announced) + "\r\n\r\n"
                                + std::string(c.sent, 'x')));
    // A call refused by its head is answered at once, without waiting for the body it announced.
    EXPECT_EQ(connection.readAnswer().status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestSizeTest,
                         testing::Values(SizeCase{"CallRefusedByItsHead", "/lists", 1000, 413},
                                         SizeCase{"UploadRead", "/profile/uploadpicture", 3 * 1024 * 1024, 403}),
                         testsupport::CaseName());

TEST(HostileClients, RequestsHeldAtOnceStayWithinTheBoundAndACallIsStillAnswered)
{
    LocalBackend::Options options = testsupport::backendOptions();
    constexpr size_t bound = 8 * 1024 * 1024;
    options.maxBufferedRequestBytes = bound;
    LocalBackend server(options);
    server.start();
    backendtest::blockSigpipe();
    // Many uploads begun at once, each announcing 4 MB and sending 1 MB of it: five times the
    // bound between them.
    constexpr int clientCount = 40;
    backendtest::allowDescriptorsFor(clientCount);
    const std::string head = "POST /v1/profile/uploadpicture HTTP/1.1\r\nHost: localhost\r\n"
                             "Content-Type: multipart/form-data; boundary=frontiere\r\nContent-Length: 4194304\r\n\r\n";
    const std::string part(1024 * 1024, 'x');
    std::vector<std::unique_ptr<TlsClientConnection>> uploads;
    for (int i = 0; i < clientCount; ++i) {
        uploads.push_back(std::make_unique<TlsClientConnection>(server.port()));
        ASSERT_TRUE(uploads.back()->isSecured()) << "upload " << i;
        // A refused upload finds its connection closed as it sends.
        uploads.back()->send(head + part);
    }
    backendtest::RawClient client(server.port());
    EXPECT_EQ(client.send("GET", "/nowhere", {}).status, 404);
    // Each connection's first bytes are read whatever the bound.
    EXPECT_LE(server.peakBufferedRequestBytes(), bound + (clientCount + 1) * backend::TlsServer::requestAllowanceBytes);
    // What the uploads held goes with them.
    uploads.clear();
    EXPECT_TRUE(testsupport::waitFor([&server] { return server.bufferedRequestBytes() == 0; }))
        << server.bufferedRequestBytes() << " bytes still held";
}

TEST(HostileClients, RequestsNeverEndedHoldABoundedPartAndAnUploadIsStillRead)
{
    LocalBackend::Options options = testsupport::backendOptions();
    constexpr size_t bound = 8 * 1024 * 1024;
    options.maxBufferedRequestBytes = bound;
    // Longer than the test waits: no client is closed for being slow.
    options.clientTimeoutSeconds = int(std::ceil(3 * std::chrono::duration<double>(testsupport::patience()).count()));
    LocalBackend server(options);
    server.start();
    backendtest::blockSigpipe();
    // Each client sends 60 KB of a request it never ends: between them more than the bound, if
    // the server kept them all.
    constexpr int clientCount = 160;
    const size_t cap = backend::TlsServer::unfinishedRequestCap(bound);
    ASSERT_LT(cap, size_t(clientCount));
    backendtest::allowDescriptorsFor(clientCount + 10);
    const std::string head = "POST /v1/profile/uploadpicture HTTP/1.1\r\nHost: localhost\r\n"
                             "Content-Type: multipart/form-data; boundary=frontiere\r\nContent-Length: 4194304\r\n\r\n";
    const std::string begun = head + std::string(60 * 1024 - head.size(), 'x');
    std::vector<std::unique_ptr<TlsClientConnection>> clients;
    for (int i = 0; i < clientCount; ++i) {
        clients.push_back(std::make_unique<TlsClientConnection>(server.port()));
        ASSERT_TRUE(clients.back()->isSecured()) << "client " << i;
        // A client closed to make room for another finds its connection closed as it sends.
        clients.back()->send(begun);
    }
    // The server keeps a few of them; the others are closed, the longest waiting first.
    const auto closedCount = [&clients] {
        return std::count_if(clients.cbegin(), clients.cend(), [](const auto &c) { return c->isClosedByServer(); });
    };
    EXPECT_TRUE(testsupport::waitFor([&] { return size_t(closedCount()) >= clientCount - cap; }))
        << closedCount() << " closed of " << clientCount << ", " << cap << " kept at most";

    // Meanwhile an upload larger than a connection's first bytes is read and kept.
    QImage noise(320, 320, QImage::Format_RGB32);
    QRandomGenerator random(20260101);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    const QByteArray picture = jpegpictures::encoded(noise, 90);
    ASSERT_GT(picture.size(), 64 * 1024);
    TlsClientConnection uploader(server.port());
    ASSERT_TRUE(uploader.isSecured());
    httplib::Headers headers = backendtest::signedInHeaders(server.signIn(QString::fromLatin1(sample::demoEmail)));
    headers.emplace("Content-Type", backendtest::multipartType);
    EXPECT_EQ(uploader.call("POST", "/profile/uploadpicture", headers, backendtest::multipartBody(picture)).status, 200);
    EXPECT_LE(server.peakBufferedRequestBytes(), bound);

    clients.clear();
    EXPECT_TRUE(testsupport::waitFor([&server] { return server.bufferedRequestBytes() == 0; }))
        << server.bufferedRequestBytes() << " bytes still held";
}

TEST(HostileClients, AnUploadAtASteadyPaceIsReadWhileClientsComeBackAsSoonAsTheyAreClosed)
{
    LocalBackend::Options options = testsupport::backendOptions();
    constexpr size_t bound = 2 * 1024 * 1024;
    options.maxBufferedRequestBytes = bound;
    // Longer than the test lasts: no client is closed for being slow.
    options.clientTimeoutSeconds = int(std::ceil(3 * std::chrono::duration<double>(testsupport::patience()).count()));
    LocalBackend server(options);
    server.start();
    backendtest::blockSigpipe();
    const size_t cap = backend::TlsServer::unfinishedRequestCap(bound);

    // The flood: clients without key or token, eight times the places the server keeps, each
    // sending 40 bytes of a head and coming back as soon as it is closed.
    constexpr int floodThreads = 4;
    const int perThread = int(2 * cap);
    backendtest::allowDescriptorsFor(floodThreads * perThread + 10);
    const std::string begun =
        std::string("POST /v1/profile/uploadpicture HTTP/1.1\r\nHost: localhost\r\n").substr(0, 40);
    std::atomic<bool> stop = false;
    std::atomic<int> comebacks = 0;
    std::vector<std::thread> flood;
    for (int t = 0; t < floodThreads; ++t) {
        flood.emplace_back([&] {
            std::vector<std::unique_ptr<TlsClientConnection>> clients;
            std::vector<pollfd> sockets;
            for (int i = 0; i < perThread && !stop; ++i) {
                clients.push_back(std::make_unique<TlsClientConnection>(server.port()));
                clients.back()->send(begun);
            }
            while (!stop) {
                sockets.clear();
                for (const auto &client : clients)
                    sockets.push_back(pollfd{client->socket(), POLLRDHUP, 0});
                ::poll(sockets.data(), sockets.size(), 50);
                for (auto &client : clients) {
                    if (stop || !client->isClosedByServer())
                        continue;
                    if (client->reopenIfClosed())
                        client->send(begun);
                    ++comebacks;
                }
            }
        });
    }

    // Beside it, a picture uploaded at 100 KB a second, its head with its first bytes.
    QImage noise(440, 440, QImage::Format_RGB32);
    QRandomGenerator random(20260102);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    const QByteArray picture = jpegpictures::encoded(noise, 90);
    ASSERT_GT(picture.size(), 150 * 1024);
    httplib::Headers headers = backendtest::signedInHeaders(server.signIn(QString::fromLatin1(sample::demoEmail)));
    headers.emplace("Content-Type", backendtest::multipartType);
    const std::string request = backendtest::requestBytes("POST", "/profile/uploadpicture", headers,
                                                          backendtest::multipartBody(picture));
    // The flood presses before the upload begins.
    EXPECT_TRUE(testsupport::waitFor([&] { return comebacks >= int(cap); })) << comebacks << " came back";
    TlsClientConnection uploader(server.port());
    ASSERT_TRUE(uploader.isSecured());
    constexpr size_t part = 10 * 1024;
    const size_t headSize = request.find("\r\n\r\n") + 4;
    const int comebacksBefore = comebacks;
    const auto cameBackDuring = [&] { return comebacks - comebacksBefore; };
    bool sent = uploader.send(std::string_view(request).substr(0, headSize + part));
    bool pressed = false;
    auto next = std::chrono::steady_clock::now();
    for (size_t at = headSize + part; sent && at < request.size(); at += part) {
        // The pace of the upload (100 KB a second) is what is tested, not a wait.
        next += 100ms;
        std::this_thread::sleep_until(next);
        // Before its last part, the upload waits until the flood has come back more often than
        // the server has places, which the longest waiting would not have survived (at once on
        // a quick machine). The body it has sent keeps its pace through that pause.
        if (at + part >= request.size())
            pressed = testsupport::waitFor([&] { return cameBackDuring() >= int(cap + cap / 2); });
        sent = uploader.send(std::string_view(request).substr(at, part));
    }
    const backendtest::RawAnswer answer = sent ? uploader.readAnswer() : backendtest::RawAnswer{};
    stop = true;
    for (std::thread &thread : flood)
        thread.join();
    EXPECT_TRUE(sent) << "the upload was cut";
    EXPECT_EQ(answer.status, 200) << answer.body;
    // The flood went on through the upload.
    EXPECT_TRUE(pressed) << cameBackDuring() << " came back during the upload";
    EXPECT_LE(server.peakBufferedRequestBytes(), bound);
}

TEST(HostileClients, ACallIsAnsweredWhileManyClientsReadNothingOfALargeAnswer)
{
    // A back-end of its own that gives a client a long time to read each part of an answer:
    // longer than this test waits for the call.
    LocalBackend::Options options = testsupport::backendOptions();
    options.clientTimeoutSeconds = int(std::ceil(3 * std::chrono::duration<double>(testsupport::patience()).count()));
    LocalBackend server(options);
    server.start();
    server.setProfilePicture(QString::fromLatin1(sample::demoEmail),
                             ProfilePicture{QByteArray(1024 * 1024, 'p'), QByteArray("logo"), "image/jpeg"});
    const std::string token = server.signIn(QString::fromLatin1(sample::demoEmail)).toStdString();

    // More readers than the server has workers, each asking for the large picture on a narrow
    // connection and reading nothing of it.
    constexpr int readerCount = 300;
    backendtest::allowDescriptorsFor(readerCount);
    // They connect a few at a time, as the server's I/O threads secure them side by side.
    std::vector<std::unique_ptr<TlsClientConnection>> readers(readerCount);
    const std::string request = "GET /v1/profile/profilepicture?logo=false HTTP/1.1\r\nHost: localhost\r\n"
                                "Authorization: Bearer "
                                + token + "\r\n\r\n";
    std::vector<std::thread> connecting;
    constexpr int connectingAtOnce = 10;
    for (int first = 0; first < connectingAtOnce; ++first) {
        connecting.emplace_back([&readers, &request, &server, first] {
            for (int i = first; i < readerCount; i += connectingAtOnce) {
                readers[size_t(i)] = std::make_unique<TlsClientConnection>(server.port(), true);
                readers[size_t(i)]->send(request);
            }
        });
    }
    for (std::thread &thread : connecting)
        thread.join();
    for (int i = 0; i < readerCount; ++i)
        ASSERT_TRUE(readers[size_t(i)]->isSecured()) << "reader " << i;
    EXPECT_TRUE(testsupport::waitFor([&server] { return server.requests().size() >= size_t(readerCount); }))
        << "served " << server.requests().size() << " of the readers' requests";

    backendtest::RawClient client(server.port());
    client.setReadTimeout(testsupport::patience());
    const backendtest::RawAnswer answer = client.send("GET", "/nowhere", {});
    EXPECT_EQ(answer.status, 404) << "no answer while " << readerCount << " clients read nothing";
}
