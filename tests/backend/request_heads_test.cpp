// Requests judged by their heads: clients whose heads carry no valid key or token take neither the
// room nor the places that honest uploads need, however they send their bodies; an upload admitted
// by its head keeps what it was granted while its body comes; a refusal sent while the client
// still sends its body reaches it; and each refusal or close is one whole line of the log.
#include "backend/data/jpeg_pictures.h"
#include "backend/http/tls_server.h"
#include "backend/raw_client.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/large_photo.h"
#include "support/table_cases.h"
#include "support/test_support.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using backendtest::TlsClientConnection;
using namespace std::chrono_literals;

namespace requestheadstest {

using Clock = std::chrono::steady_clock;

const std::string uploadPath = "/profile/uploadpicture";

httplib::Headers uploadHeaders(const QString &token)
{
    httplib::Headers headers = backendtest::signedInHeaders(token);
    headers.emplace("Content-Type", backendtest::multipartType);
    return headers;
}

std::string uploadRequest(const QString &token, const QByteArray &picture)
{
    return backendtest::requestBytes("POST", uploadPath, uploadHeaders(token), backendtest::multipartBody(picture));
}

size_t headSize(const std::string &request)
{
    return request.find("\r\n\r\n") + 4;
}

// The head of an upload with neither key nor token, announcing `length` bytes of body.
std::string unguardedUploadHead(size_t length)
{
    return "POST /v1" + uploadPath + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: " + backendtest::multipartType
           + "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// A back-end that closes no client for being slow while a test lasts.
LocalBackend::Options patientOptions(size_t maxBufferedRequestBytes)
{
    LocalBackend::Options options = testsupport::backendOptions();
    options.maxBufferedRequestBytes = maxBufferedRequestBytes;
    options.clientTimeoutSeconds = int(std::ceil(3 * std::chrono::duration<double>(testsupport::patience()).count()));
    return options;
}

// Sends `request` at 100 KB a second, its head with its first part, and reads its answer.
backendtest::RawAnswer sentAtAPace(int port, const std::string &request)
{
    TlsClientConnection connection(port);
    connection.setAnswerTimeout(testsupport::patience());
    constexpr size_t part = 10 * 1024;
    bool sent = connection.send(std::string_view(request).substr(0, headSize(request) + part));
    auto next = Clock::now();
    for (size_t at = headSize(request) + part; sent && at < request.size(); at += part) {
        // The pace of the upload is what is tested, not a wait.
        next += 100ms;
        std::this_thread::sleep_until(next);
        sent = connection.send(std::string_view(request).substr(at, part));
    }
    return sent ? connection.readAnswer() : backendtest::RawAnswer{};
}

// Clients that carry neither key nor token, each on its connection: every one sends an upload's
// head and a part of its body; then either nothing more (stalled), or 1 KB every tenth of a second
// (10 KB a second, the pace of an upload). A client whose connection the server closes comes back
// on a new one at once. They go on until stopped.
class Flood
{
public:
    enum class Kind { stalled, steady };

    Flood(int port, Kind kind, int clients) : port_(port), kind_(kind)
    {
        constexpr int threadCount = 2;
        for (int t = 0; t < threadCount; ++t)
            threads_.emplace_back([this, clients, threadCount] { run(clients / threadCount); });
    }
    ~Flood() { stop(); }

    void stop()
    {
        stopped_ = true;
        for (std::thread &thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }
    // The clients' connections opened so far, the first ones and those of the come-backs.
    int opened() const { return opened_; }

private:
    std::string begun() const
    {
        constexpr size_t announced = 4 * 1024 * 1024;
        const size_t first = kind_ == Kind::stalled ? 200 * 1024 : 1024;
        return unguardedUploadHead(announced) + std::string(first, 'x');
    }

    void run(int count)
    {
        const std::string start = begun();
        const std::string part(1024, 'x');
        std::vector<std::unique_ptr<TlsClientConnection>> clients;
        for (int i = 0; i < count && !stopped_; ++i) {
            clients.push_back(std::make_unique<TlsClientConnection>(port_));
            clients.back()->send(start);
            ++opened_;
        }
        auto next = Clock::now();
        while (!stopped_) {
            next += 100ms;
            std::this_thread::sleep_until(next);
            for (auto &client : clients) {
                if (stopped_)
                    break;
                if (client->isClosedByServer()) {
                    if (client->reopenIfClosed())
                        client->send(start);
                    ++opened_;
                } else if (kind_ == Kind::steady) {
                    client->send(part);
                }
            }
        }
    }

    const int port_;
    const Kind kind_;
    std::atomic<bool> stopped_ = false;
    std::atomic<int> opened_ = 0;
    std::vector<std::thread> threads_;
};

// A flood beside an honest upload.
struct FloodCase
{
    const char *name;
    Flood::Kind flood;
    int clients;
    bool paced;  // the honest upload comes at 100 KB a second, else at once
};

class FloodedUploadTest : public testing::TestWithParam<FloodCase>
{};

TEST_P(FloodedUploadTest, AnHonestUploadIsAnsweredWhileClientsWithoutKeyOrTokenFlood)
{
    const FloodCase &c = GetParam();
    // The places of the requests not yet whole are fewer than the flood's clients, and the bytes
    // the flood sends are more than the bound.
    constexpr size_t bound = 32 * 1024 * 1024;
    ASSERT_LT(backend::TlsServer::unfinishedRequestCap(bound), size_t(c.clients));
    LocalBackend server(patientOptions(bound));
    server.start();
    backendtest::blockSigpipe();
    backendtest::allowDescriptorsFor(c.clients + 20);
    // A phone photo of about 2 MB at once, or a smaller one (about 200 KB) at the pace.
    static const QByteArray largePhoto = testsupport::phonePhoto(4032, 3024);
    static const QByteArray smallPhoto = testsupport::phonePhoto(1280, 960);
    const QByteArray &photo = c.paced ? smallPhoto : largePhoto;
    ASSERT_GT(photo.size(), c.paced ? 100 * 1024 : 1536 * 1024);
    const std::string upload = uploadRequest(server.signIn(QString::fromLatin1(sample::demoEmail)), photo);

    Flood flood(server.port(), c.flood, c.clients);
    // The flood has all its clients on before the upload begins.
    ASSERT_TRUE(testsupport::waitFor([&] { return flood.opened() >= c.clients; })) << flood.opened() << " opened";
    backendtest::RawAnswer answer;
    if (c.paced) {
        answer = sentAtAPace(server.port(), upload);
    } else {
        TlsClientConnection connection(server.port());
        connection.setAnswerTimeout(testsupport::patience());
        answer = connection.send(upload) ? connection.readAnswer() : backendtest::RawAnswer{};
    }
    flood.stop();
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_LE(server.peakBufferedRequestBytes(),
              bound + size_t(c.clients + 2) * backend::TlsServer::requestAllowanceBytes);
}

INSTANTIATE_TEST_SUITE_P(Floods, FloodedUploadTest,
                         testing::Values(FloodCase{"StalledBodiesBesideAnUploadAtOnce", Flood::Kind::stalled, 160,
                                                   false},
                                         FloodCase{"StalledBodiesBesideAPacedUpload", Flood::Kind::stalled, 160, true},
                                         FloodCase{"SteadyBodiesBesideAnUploadAtOnce", Flood::Kind::steady, 160, false},
                                         FloodCase{"SteadyBodiesBesideAPacedUpload", Flood::Kind::steady, 160, true}),
                         testsupport::CaseName());

// A reader whose check of one picture lasts until the test ends it (or the checks are cancelled);
// every other picture is read at once.
class HeldCheck
{
public:
    explicit HeldCheck(QByteArray held) : state_(std::make_shared<State>(std::move(held))) {}

    backend::PictureChecks::Reader reader() const
    {
        return [state = state_](const QByteArray &bytes, int side, const std::atomic<bool> &cancelled) {
            if (bytes == state->held) {
                std::unique_lock lock(state->mutex);
                state->begun = true;
                while (!state->released && !cancelled)
                    state->changed.wait_for(lock, 10ms);
            }
            return jpegpictures::read(bytes, side, &cancelled);
        };
    }
    bool begun() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->begun;
    }
    void release()
    {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
    }

private:
    struct State
    {
        explicit State(QByteArray h) : held(std::move(h)) {}
        const QByteArray held;
        std::mutex mutex;
        std::condition_variable changed;
        bool begun = false;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

// An upload admitted by its head keeps its place among the checks while its body comes: the
// account's later upload, past its share, is the one refused.
TEST(AdmittedUpload, KeepsItsPlaceAmongTheChecksWhileItsBodyComes)
{
    const QByteArray slow = questiontools::samplePhoto(64, 48, 31);
    const QByteArray admitted = questiontools::samplePhoto(64, 48, 32);
    const QByteArray late = questiontools::samplePhoto(64, 48, 33);
    HeldCheck held(slow);
    LocalBackend server(patientOptions(LocalBackend::Options{}.maxBufferedRequestBytes));
    server.context().pictureChecks().setReader(held.reader());
    server.context().pictureChecks().setLog([](const std::string &) {});
    server.start();
    backendtest::blockSigpipe();
    const QString token = server.signIn(QString::fromLatin1(sample::demoEmail));

    // The head of an upload and a few bytes of its body.
    const std::string first = uploadRequest(token, admitted);
    TlsClientConnection firstConnection(server.port());
    firstConnection.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(firstConnection.send(std::string_view(first).substr(0, headSize(first) + 10)));
    // Its head has its place among the checks.
    ASSERT_TRUE(testsupport::waitFor([&] { return server.context().pictureChecks().held() == 1; }));
    // Meanwhile another upload of the account comes whole, and its check lasts.
    TlsClientConnection second(server.port());
    second.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(second.send(uploadRequest(token, slow)));
    ASSERT_TRUE(testsupport::waitFor([&] { return held.begun(); }));
    // A third comes whole: the account has its share.
    TlsClientConnection third(server.port());
    third.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(third.send(uploadRequest(token, late)));
    // The first ends its body.
    ASSERT_TRUE(firstConnection.send(std::string_view(first).substr(headSize(first) + 10)));
    held.release();

    EXPECT_EQ(firstConnection.readAnswer().status, 200);
    EXPECT_EQ(second.readAnswer().status, 200);
    EXPECT_EQ(third.readAnswer().status, 503);
}

// An upload admitted by its head keeps the room its body takes among the requests held: another
// upload that would pass the bound with it is refused from its head.
TEST(AdmittedUpload, KeepsTheRoomOfItsBodyWhileItComes)
{
    static const QByteArray photo = testsupport::phonePhoto(4032, 3024);
    // Room for one such upload, not two.
    constexpr size_t bound = 4 * 1024 * 1024;
    ASSERT_GT(photo.size(), 1536 * 1024);
    ASSERT_LT(photo.size(), 3 * 1024 * 1024);
    LocalBackend server(patientOptions(bound));
    server.start();
    backendtest::blockSigpipe();
    const std::string upload = uploadRequest(server.signIn(QString::fromLatin1(sample::demoEmail)), photo);
    const std::string other = uploadRequest(server.signIn(QString::fromLatin1(sample::secondEmail)), photo);

    TlsClientConnection first(server.port());
    first.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(first.send(std::string_view(upload).substr(0, headSize(upload) + 10)));
    // Its head has the room of its body.
    ASSERT_TRUE(testsupport::waitFor([&] { return server.bufferedRequestBytes() >= upload.size(); }));
    // The other sends most of its body, and waits.
    TlsClientConnection second(server.port());
    second.setAnswerTimeout(testsupport::patience());
    const bool secondSent = second.send(std::string_view(other).substr(0, other.size() * 3 / 4));
    // The first ends its body, at once and then at the pace of an upload.
    const std::string_view rest = std::string_view(upload).substr(headSize(upload) + 10);
    bool sent = first.send(rest.substr(0, rest.size() / 2));
    // Its answer came, and the server's end of the stream after it.
    ASSERT_TRUE(testsupport::waitFor([&] {
        pollfd fd{second.socket(), POLLRDHUP, 0};
        return !secondSent || ::poll(&fd, 1, 0) > 0;
    })) << "the other upload was kept waiting";
    sent = sent && first.send(rest.substr(rest.size() / 2));

    EXPECT_TRUE(sent);
    EXPECT_EQ(first.readAnswer().status, 200);
    const backendtest::RawAnswer refused = second.readAnswer();
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.errorKey(), "internal_error");
    EXPECT_LE(server.peakBufferedRequestBytes(), bound);
}

// A request refused by its head while the client sends its whole body, as an ordinary client does
// before it reads the answer.
struct RefusalCase
{
    const char *name;
    std::string path;
    bool keyAndToken;
    size_t body;  // the bytes of its body: far more than the loopback's buffers take at once
    int status;
    const char *errorKey;
};

class RefusalWhileSendingTest : public testing::TestWithParam<RefusalCase>
{};

TEST_P(RefusalWhileSendingTest, TheClientReadsTheRefusal)
{
    const RefusalCase &c = GetParam();
    // Less than the upload bodies sent.
    LocalBackend server(patientOptions(4 * 1024 * 1024));
    server.start();
    backendtest::blockSigpipe();
    httplib::Headers headers;
    if (c.keyAndToken)
        headers = backendtest::signedInHeaders(server.signIn(QString::fromLatin1(sample::demoEmail)));
    headers.emplace("Content-Type", backendtest::multipartType);
    TlsClientConnection connection(server.port());
    connection.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(connection.isSecured());
    EXPECT_TRUE(connection.send(backendtest::requestBytes("POST", c.path, headers, std::string(c.body, 'x'))))
        << "the connection broke while the body was sent";
    const backendtest::RawAnswer answer = connection.readAnswer();
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.errorKey(), c.errorKey);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RefusalWhileSendingTest,
    testing::Values(RefusalCase{"CallPastItsSize", "/lists", true, 24 * 1024 * 1024, 413, "bad_request"},
                    RefusalCase{"UploadPastTheBound", uploadPath, true, 24 * 1024 * 1024, 503, "internal_error"},
                    RefusalCase{"UploadWithoutKeyOrToken", uploadPath, false, 24 * 1024 * 1024, 403, "x_key_missing"}),
    testsupport::CaseName());

// What the process writes to its standard error while it lives.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        file_.open();
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }

    // Gives the standard error back; what was written meanwhile.
    std::string restore()
    {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        file_.seek(0);
        return file_.readAll().toStdString();
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

size_t countContaining(const std::vector<std::string> &lines, const std::string &part)
{
    return size_t(std::count_if(lines.cbegin(), lines.cend(),
                                [&part](const std::string &line) { return line.find(part) != std::string::npos; }));
}

// Uploads refused for want of room, and requests begun and never ended, closed to make room, all
// at once from several threads: each refusal and each close is one whole line, with its reason.
TEST(RefusalLog, ConcurrentRefusalsAndClosesAreEachOneWholeLine)
{
    constexpr size_t bound = 4 * 1024 * 1024;
    LocalBackend server(patientOptions(bound));
    server.start();
    backendtest::blockSigpipe();
    constexpr int threadCount = 8;
    constexpr int refusedPerThread = 20;
    constexpr int begunPerThread = 6;
    const size_t cap = backend::TlsServer::unfinishedRequestCap(bound);
    ASSERT_LT(cap, size_t(threadCount * begunPerThread));
    backendtest::allowDescriptorsFor(threadCount * (refusedPerThread + begunPerThread) + 20);
    // Each upload announces more than the bound: refused from its head.
    std::string tooLarge = backendtest::requestBytes("POST", uploadPath,
                                                     uploadHeaders(
                                                         server.signIn(QString::fromLatin1(sample::demoEmail))));
    tooLarge.replace(tooLarge.find("Content-Length: 0"), 17, "Content-Length: " + std::to_string(2 * bound));
    const std::string begun = "POST /v1/profile/uploadpicture HTTP/1.1\r\nHost: loc";

    std::atomic<int> refused = 0;
    std::vector<std::vector<std::unique_ptr<TlsClientConnection>>> kept(threadCount);
    StandardErrorCapture capture;
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                std::vector<std::unique_ptr<TlsClientConnection>> refusals;
                for (int i = 0; i < refusedPerThread + begunPerThread; ++i) {
                    auto connection = std::make_unique<TlsClientConnection>(server.port());
                    connection->setAnswerTimeout(testsupport::patience());
                    const bool begins = i % 4 == 3 && int(kept[size_t(t)].size()) < begunPerThread;
                    connection->send(begins ? begun : tooLarge);
                    (begins ? kept[size_t(t)] : refusals).push_back(std::move(connection));
                }
                for (const auto &connection : refusals) {
                    const int status = connection->readAnswer().status;
                    refused += status == 503;
                    if (status == 0)
                        break;  // no answer came: the others' would not either
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
    }
    const auto closedCount = [&kept] {
        size_t closed = 0;
        for (const auto &connections : kept)
            closed += size_t(std::count_if(connections.cbegin(), connections.cend(),
                                           [](const auto &c) { return c->isClosedByServer(); }));
        return closed;
    };
    const size_t begunCount = size_t(threadCount * begunPerThread);
    EXPECT_TRUE(testsupport::waitFor([&] { return closedCount() >= begunCount - cap; }))
        << closedCount() << " closed of " << begunCount;
    const size_t closed = closedCount();
    const std::vector<std::string> lines = linesOf(capture.restore());

    EXPECT_EQ(refused, threadCount * refusedPerThread);
    for (const std::string &line : lines) {
        EXPECT_EQ(line.rfind("kavro_backend: ", 0), 0u) << line;
        EXPECT_EQ(line.find("kavro_backend:", 1), std::string::npos) << line;
    }
    EXPECT_EQ(countContaining(lines, "is refused (busy): "), size_t(refused));
    EXPECT_GE(countContaining(lines, "is closed: closed to make room for another"), closed);
    EXPECT_GE(closed, begunCount - cap);
}

}  // namespace requestheadstest
