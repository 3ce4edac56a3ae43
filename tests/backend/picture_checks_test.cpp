// The checks of uploaded pictures hold neither the server nor another account: an account
// sending hundreds of pictures at once holds its share of the checks, the rest of its uploads are
// answered busy at once, another account's calls and picture are served meanwhile, and the server
// stops at once whatever waits for a check. A check lasts as long as the test holds it.
#include "backend/data/jpeg_pictures.h"
#include "backend/data/picture_checks.h"
#include "backend/raw_client.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using backendtest::TlsClientConnection;

namespace picturecheckstest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string profilePicturePath = "/profile/uploadpicture";

// A reader whose checks of one picture last until the test lets them end, or until the checks
// are cancelled; every other picture is read at once.
class HeldPicture
{
public:
    explicit HeldPicture(QByteArray bytes) : state_(std::make_shared<State>(std::move(bytes))) {}

    backend::PictureChecks::Reader reader() const
    {
        return [state = state_](const QByteArray &bytes, int side, const std::atomic<bool> &cancelled) {
            if (bytes == state->bytes) {
                std::unique_lock lock(state->mutex);
                ++state->begun;
                // Cancelling sets a flag and wakes nobody: it is looked at now and then.
                while (!state->released && !cancelled)
                    state->changed.wait_for(lock, 10ms);
            }
            return jpegpictures::read(bytes, side, &cancelled);
        };
    }
    void release()
    {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }
    int begun() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->begun;
    }

private:
    struct State
    {
        explicit State(QByteArray b) : bytes(std::move(b)) {}
        const QByteArray bytes;
        std::mutex mutex;
        std::condition_variable changed;
        int begun = 0;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

httplib::Headers uploadHeaders(const QString &token)
{
    httplib::Headers headers = backendtest::signedInHeaders(token);
    headers.emplace("Content-Type", backendtest::multipartType);
    return headers;
}

std::string uploadRequest(const QString &token, const QByteArray &picture)
{
    return backendtest::requestBytes("POST", profilePicturePath, uploadHeaders(token),
                                     backendtest::multipartBody(picture));
}

// `count` connections that each send that request, made side by side.
std::vector<std::unique_ptr<TlsClientConnection>> sentAtOnce(int port, int count, const std::string &request)
{
    std::vector<std::unique_ptr<TlsClientConnection>> connections{static_cast<size_t>(count)};
    std::vector<std::thread> threads;
    constexpr int side = 10;
    for (int first = 0; first < side; ++first) {
        threads.emplace_back([&connections, &request, port, count, first] {
            for (int i = first; i < count; i += side) {
                connections[size_t(i)] = std::make_unique<TlsClientConnection>(port);
                connections[size_t(i)]->setAnswerTimeout(testsupport::patience());
                connections[size_t(i)]->send(request);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    return connections;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds duration)
{
    return std::chrono::milliseconds(int64_t(double(duration.count()) * testsupport::timeFactor()));
}

TEST(PictureChecks, ManyUploadsOfOneAccountHoldNeitherTheServerNorAnotherAccount)
{
    const QByteArray slowPicture = questiontools::samplePhoto(64, 48, 1);
    const QByteArray quickPicture = questiontools::samplePhoto(64, 48, 2);
    HeldPicture held(slowPicture);
    LocalBackend server(testsupport::backendOptions());
    server.context().pictureChecks().setReader(held.reader());
    server.start();
    backendtest::blockSigpipe();
    constexpr int uploadCount = 270;
    backendtest::allowDescriptorsFor(uploadCount + 10);
    const QString flooder = server.signIn(QString::fromLatin1(sample::demoEmail));
    const QString other = server.signIn(QString::fromLatin1(sample::secondEmail));
    const std::string flood = uploadRequest(flooder, slowPicture);

    // The first two take the account's share of the checks: one runs (and lasts), one waits.
    auto first = sentAtOnce(server.port(), 2, flood);
    ASSERT_TRUE(testsupport::waitFor([&] { return held.begun() == 1 && server.context().pictureChecks().held() == 2; }))
        << held.begun() << " begun, " << server.context().pictureChecks().held() << " held";
    // The others, sent at once, are answered busy at once.
    auto rest = sentAtOnce(server.port(), uploadCount - 2, flood);
    for (size_t i = 0; i < rest.size(); ++i) {
        ASSERT_TRUE(rest[i]->isSecured()) << "upload " << i;
        const backendtest::RawAnswer answer = rest[i]->readAnswer();
        ASSERT_EQ(answer.status, 503) << "upload " << i;
        EXPECT_EQ(answer.errorKey(), "internal_error") << "upload " << i;
    }

    // Meanwhile another account's call is answered within a second, and its picture checked.
    TlsClientConnection connection(server.port());
    connection.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(connection.isSecured());
    Clock::time_point start = Clock::now();
    EXPECT_EQ(connection.call("GET", "/profile", backendtest::signedInHeaders(other)).status, 200);
    EXPECT_LT(Clock::now() - start, scaled(1000ms));
    start = Clock::now();
    EXPECT_EQ(connection
                  .call("POST", profilePicturePath, uploadHeaders(other), backendtest::multipartBody(quickPicture))
                  .status,
              200);
    EXPECT_LT(Clock::now() - start, scaled(3000ms));
    EXPECT_EQ(held.begun(), 1) << "the first check still runs";

    // Once the checks end, the first two are kept in turn, and the account sends again.
    held.release();
    for (auto &upload : first)
        EXPECT_EQ(upload->readAnswer().status, 200);
    EXPECT_EQ(rest.front()
                  ->call("POST", profilePicturePath, uploadHeaders(flooder), backendtest::multipartBody(slowPicture))
                  .status,
              200);
}

TEST(PictureChecks, TheServerStopsAtOnceWhateverWaitsForACheck)
{
    const QByteArray slowPicture = questiontools::samplePhoto(64, 48, 3);
    HeldPicture held(slowPicture);
    LocalBackend::Options options = testsupport::backendOptions();
    LocalBackend server(options);
    server.context().pictureChecks().setReader(held.reader());
    server.start();
    backendtest::blockSigpipe();
    // Four accounts, two pictures each: every place among the checks is taken, two of them
    // running.
    std::vector<QString> tokens;
    for (const char *email : {sample::demoEmail, sample::secondEmail})
        tokens.push_back(server.signIn(QString::fromLatin1(email)));
    for (const QString &email : {QStringLiteral("a@checks.test"), QStringLiteral("b@checks.test")}) {
        server.addAccount(email, QStringLiteral("secret-123"), QStringLiteral("A"), QStringLiteral("B"));
        tokens.push_back(server.signIn(email));
    }
    std::vector<std::unique_ptr<TlsClientConnection>> uploads;
    for (const QString &token : tokens) {
        for (auto &connection : sentAtOnce(server.port(), 2, uploadRequest(token, slowPicture)))
            uploads.push_back(std::move(connection));
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return held.begun() == 2 && server.context().pictureChecks().held() == 8; }))
        << held.begun() << " begun, " << server.context().pictureChecks().held() << " held";

    const Clock::time_point start = Clock::now();
    server.stop();
    EXPECT_LT(Clock::now() - start, scaled(2000ms));
    // Each upload is answered busy or closed, none kept.
    for (auto &upload : uploads) {
        const int status = upload->readAnswer().status;
        EXPECT_TRUE(status == 503 || status == 0) << status;
    }
}

// The decoder of an upload's picture gives up as soon as it is cancelled.
TEST(PictureChecks, ACancelledReadGivesNoPicture)
{
    const QByteArray picture = questiontools::samplePhoto(640, 480, 4);
    std::atomic<bool> cancelled = false;
    EXPECT_FALSE(jpegpictures::read(picture, 240, &cancelled).isNull());
    cancelled = true;
    EXPECT_TRUE(jpegpictures::read(picture, 240, &cancelled).isNull());
}

}  // namespace picturecheckstest
