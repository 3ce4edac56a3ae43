// The checks of uploaded pictures hold neither the server nor another account: an account
// sending hundreds of pictures at once holds its share of the checks, the rest of its uploads are
// answered busy at once (from their heads), another account's calls and picture are served
// meanwhile; the checks are served in turn over the accounts, so that a burst of honest uploads is
// all kept and a flood leaves another account its turn; the checks held stay within their bounds
// in bytes and memory; every refusal is written to the log; and the server stops at once whatever
// waits for a check. A check lasts as long as the test holds it, unless it is a real one.
#include "backend/data/jpeg_pictures.h"
#include "backend/data/picture_checks.h"
#include "backend/raw_client.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "rules/jpeg_rule.h"
#include "support/large_photo.h"
#include "support/table_cases.h"
#include "support/backend_fixture.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using backendtest::TlsClientConnection;

namespace picturecheckstest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string profilePicturePath = "/profile/uploadpicture";

// A reader whose checks of the held pictures last until the test lets them end, or until the
// checks are cancelled (unless it ignores that); every other picture is read at once. It counts
// the checks of each picture begun, let end and ended, never the order in which they began: two
// checks given their turn at once may enter it either way.
class HeldPicture
{
public:
    explicit HeldPicture(QByteArray bytes) : HeldPicture(std::vector<QByteArray>{std::move(bytes)}) {}
    explicit HeldPicture(std::vector<QByteArray> held, bool ignoresCancel = false)
        : state_(std::make_shared<State>(std::move(held), ignoresCancel))
    {
    }

    backend::PictureChecks::Reader reader() const
    {
        return [state = state_](const QByteArray &bytes, int side, const std::atomic<bool> &cancelled) {
            std::unique_lock lock(state->mutex);
            const bool isHeld = std::find(state->held.cbegin(), state->held.cend(), bytes) != state->held.cend();
            if (isHeld) {
                Counts &counts = state->counts[bytes];
                const int ticket = counts.begun++;
                ++state->inside;
                bool sawCancel = false;
                // Cancelling sets a flag and wakes nobody: it is looked at now and then.
                while (!state->releasedAll && counts.released <= ticket && (state->ignoresCancel || !cancelled)) {
                    if (cancelled && !sawCancel) {
                        sawCancel = true;
                        ++state->cancelsSeen;
                    }
                    state->changed.wait_for(lock, 10ms);
                }
                --state->inside;
                ++state->ended;
            }
            lock.unlock();
            return jpegpictures::read(bytes, side, &cancelled);
        };
    }
    // Every check, now and to come, ends.
    void release()
    {
        std::lock_guard lock(state_->mutex);
        state_->releasedAll = true;
        state_->changed.notify_all();
    }
    // The check of that picture that began first and still lasts ends (or the next to begin).
    void release(const QByteArray &picture)
    {
        std::lock_guard lock(state_->mutex);
        ++state_->counts[picture].released;
        ++state_->releasedOne;
        state_->changed.notify_all();
    }
    // The held checks begun so far: all of them, or those of a picture.
    int begun() const
    {
        std::lock_guard lock(state_->mutex);
        int begun = 0;
        for (const auto &[picture, counts] : state_->counts)
            begun += counts.begun;
        return begun;
    }
    int begun(const QByteArray &picture) const
    {
        std::lock_guard lock(state_->mutex);
        const auto it = state_->counts.find(picture);
        return it == state_->counts.cend() ? 0 : it->second.begun;
    }
    // The held checks in the reader now.
    int inside() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->inside;
    }
    // Whether each check the test has let end one by one has left the reader.
    bool releasedHaveEnded() const
    {
        std::lock_guard lock(state_->mutex);
        return !state_->releasedAll && state_->ended == state_->releasedOne;
    }
    // The checks that have seen their cancel flag while held.
    int cancelsSeen() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->cancelsSeen;
    }

private:
    struct Counts
    {
        int begun = 0;
        int released = 0;
    };
    struct State
    {
        State(std::vector<QByteArray> h, bool ignores) : held(std::move(h)), ignoresCancel(ignores) {}
        const std::vector<QByteArray> held;
        const bool ignoresCancel;
        std::mutex mutex;
        std::condition_variable changed;
        std::map<QByteArray, Counts> counts;
        int inside = 0;
        int ended = 0;
        int releasedOne = 0;
        int cancelsSeen = 0;
        bool releasedAll = false;
    };
    std::shared_ptr<State> state_;
};

// The lines the picture checks write to the back-end's log.
class LogLines
{
public:
    backend::PictureChecks::Log log() const
    {
        return [state = state_](const std::string &line) {
            std::lock_guard lock(state->mutex);
            state->lines.push_back(line);
        };
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->lines;
    }
    // The lines that name that account, and those that say that text.
    size_t naming(const QString &accountId, const std::string &text = {}) const
    {
        size_t count = 0;
        for (const std::string &line : lines()) {
            if (line.find("account " + accountId.toStdString() + " ") != std::string::npos
                && line.find(text) != std::string::npos)
                ++count;
        }
        return count;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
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

// A connection for each request, each made and its request sent side by side.
std::vector<std::unique_ptr<TlsClientConnection>> sentAtOnce(int port, const std::vector<std::string> &requests)
{
    std::vector<std::unique_ptr<TlsClientConnection>> connections{requests.size()};
    std::vector<std::thread> threads;
    constexpr size_t side = 10;
    for (size_t first = 0; first < side; ++first) {
        threads.emplace_back([&connections, &requests, port, first] {
            for (size_t i = first; i < requests.size(); i += side) {
                connections[i] = std::make_unique<TlsClientConnection>(port);
                connections[i]->setAnswerTimeout(testsupport::patience());
                connections[i]->send(requests[i]);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    return connections;
}

// `count` connections that each send that request, made side by side.
std::vector<std::unique_ptr<TlsClientConnection>> sentAtOnce(int port, int count, const std::string &request)
{
    return sentAtOnce(port, std::vector<std::string>(size_t(count), request));
}

// Accounts of their own, signed in: their ids and tokens.
struct Account
{
    QString id;
    QString token;
};

std::vector<Account> newAccounts(LocalBackend &server, int count, const QString &prefix)
{
    std::vector<Account> accounts;
    for (int i = 0; i < count; ++i) {
        const QString email = QStringLiteral("%1-%2@checks.test").arg(prefix).arg(i);
        server.addAccount(email, QStringLiteral("secret-123"), QStringLiteral("A"), QStringLiteral("B"));
        const QString token = server.signIn(email);
        accounts.push_back({*server.context().authenticate("Bearer " + token.toStdString()), token});
    }
    return accounts;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds duration)
{
    return std::chrono::milliseconds(int64_t(double(duration.count()) * testsupport::timeFactor()));
}

// `count` small pictures, each of its own.
std::vector<QByteArray> samplePhotos(int count, int firstSeed)
{
    std::vector<QByteArray> pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back(questiontools::samplePhoto(64, 48, firstSeed + i));
    return pictures;
}

std::vector<QByteArray> joined(std::vector<QByteArray> pictures, const std::vector<QByteArray> &more)
{
    pictures.insert(pictures.end(), more.cbegin(), more.cend());
    return pictures;
}

// Starts the server with those limits on its checks, read by `held`, their refusals written to
// `log` (by default dropped).
void startWithHeldChecks(
    LocalBackend &server, const backend::PictureChecks::Limits &limits, const HeldPicture &held,
    backend::PictureChecks::Log log = [](const std::string &) {})
{
    backend::PictureChecks &checks = server.context().pictureChecks();
    checks.setLimits(limits);
    checks.setReader(held.reader());
    checks.setLog(std::move(log));
    server.start();
    backendtest::blockSigpipe();
}

TEST(PictureChecks, ManyUploadsOfOneAccountHoldNeitherTheServerNorAnotherAccount)
{
    const QByteArray slowPicture = questiontools::samplePhoto(64, 48, 1);
    const QByteArray quickPicture = questiontools::samplePhoto(64, 48, 2);
    HeldPicture held(slowPicture);
    LogLines log;
    LocalBackend server(testsupport::backendOptions());
    server.context().pictureChecks().setReader(held.reader());
    server.context().pictureChecks().setLog(log.log());
    server.start();
    backendtest::blockSigpipe();
    constexpr int uploadCount = 270;
    backendtest::allowDescriptorsFor(uploadCount + 10);
    const QString flooder = server.signIn(QString::fromLatin1(sample::demoEmail));
    const QString flooderId = *server.context().authenticate("Bearer " + flooder.toStdString());
    const QString other = server.signIn(QString::fromLatin1(sample::secondEmail));
    const std::string flood = uploadRequest(flooder, slowPicture);

    // The first two take the account's share of the checks: one runs (and lasts), one waits.
    auto first = sentAtOnce(server.port(), 2, flood);
    ASSERT_TRUE(testsupport::waitFor([&] { return held.begun() == 1 && server.context().pictureChecks().held() == 2; }))
        << held.begun() << " begun, " << server.context().pictureChecks().held() << " held";
    // The others, sent at once, are answered busy at once, each refusal written to the log.
    auto rest = sentAtOnce(server.port(), uploadCount - 2, flood);
    for (size_t i = 0; i < rest.size(); ++i) {
        ASSERT_TRUE(rest[i]->isSecured()) << "upload " << i;
        const backendtest::RawAnswer answer = rest[i]->readAnswer();
        ASSERT_EQ(answer.status, 503) << "upload " << i;
        EXPECT_EQ(answer.errorKey(), "internal_error") << "upload " << i;
    }
    EXPECT_EQ(log.naming(flooderId, "already has 2 pictures"), size_t(uploadCount - 2));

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

// An upload of an account that has its share of the checks is refused from its head: its body
// is never waited for.
TEST(PictureChecks, AnUploadPastTheAccountsShareIsRefusedBeforeItsBody)
{
    const QByteArray slowPicture = questiontools::samplePhoto(64, 48, 5);
    HeldPicture held(slowPicture);
    LogLines log;
    LocalBackend server(testsupport::backendOptions());
    server.context().pictureChecks().setReader(held.reader());
    server.context().pictureChecks().setLog(log.log());
    server.start();
    backendtest::blockSigpipe();
    const QString token = server.signIn(QString::fromLatin1(sample::demoEmail));
    auto first = sentAtOnce(server.port(), 2, uploadRequest(token, slowPicture));
    ASSERT_TRUE(testsupport::waitFor([&] { return server.context().pictureChecks().held() == 2; }));

    // The head of a 2 MB upload, and nothing of its body.
    const std::string body = backendtest::multipartBody(QByteArray(2 * 1024 * 1024, 'j'));
    const std::string request = uploadRequest(token, QByteArray(2 * 1024 * 1024, 'j'));
    TlsClientConnection connection(server.port());
    connection.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(connection.send(request.substr(0, request.size() - body.size())));
    const backendtest::RawAnswer answer = connection.readAnswer();
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.errorKey(), "internal_error");
    EXPECT_EQ(log.lines().size(), 1u);
    held.release();
    for (auto &upload : first)
        EXPECT_EQ(upload->readAnswer().status, 200);
}

// 32 accounts each send an ordinary phone photo at the same moment: each waits for its turn, and
// every one is kept.
TEST(PictureChecks, ABurstOfAccountsEachUploadingAPhotoIsAllKept)
{
    static const QByteArray photo = testsupport::phonePhoto(4032, 3024);
    ASSERT_GT(photo.size(), 1536 * 1024);
    ASSERT_LT(photo.size(), 3 * 1024 * 1024);
    LogLines log;
    LocalBackend server(testsupport::backendOptions());
    server.context().pictureChecks().setLog(log.log());
    server.start();
    backendtest::blockSigpipe();
    constexpr int accountCount = 32;
    backendtest::allowDescriptorsFor(accountCount + 10);
    std::vector<std::string> requests;
    for (const Account &account : newAccounts(server, accountCount, QStringLiteral("burst")))
        requests.push_back(uploadRequest(account.token, photo));

    auto uploads = sentAtOnce(server.port(), requests);
    for (size_t i = 0; i < uploads.size(); ++i)
        EXPECT_EQ(uploads[i]->readAnswer().status, 200) << "upload " << i;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Four accounts flood the checks with slow pictures, as many as their share lets them: a fifth
// account's single upload, slow too, waits for at most one check of each of them. The test lets
// the flood's checks end one at a time, and counts the checks of each account begun once the
// checks have settled (every check given its turn in the reader).
TEST(PictureChecks, AnAccountsUploadWaitsForOneCheckOfEachFloodingAccountAtMost)
{
    constexpr int flooderCount = 4;
    const std::vector<QByteArray> slowPictures = samplePhotos(flooderCount, 10);
    const QByteArray fifthPicture = questiontools::samplePhoto(64, 48, 20);
    HeldPicture held(joined(slowPictures, {fifthPicture}));
    LogLines log;
    LocalBackend server(testsupport::backendOptions());
    backend::PictureChecks &checks = server.context().pictureChecks();
    // Two at once, as on a small machine.
    backend::PictureChecks::Limits limits;
    limits.threads = 2;
    startWithHeldChecks(server, limits, held, log.log());
    const std::vector<Account> flooders = newAccounts(server, flooderCount, QStringLiteral("flood"));
    const Account fifth = newAccounts(server, 1, QStringLiteral("fifth")).front();
    const auto settled = [&] { return held.releasedHaveEnded() && checks.running() == 2 && held.inside() == 2; };

    // Three uploads each: two take the account's share, the third is refused at once.
    std::vector<std::string> requests;
    for (int i = 0; i < flooderCount; ++i) {
        for (int n = 0; n < 3; ++n)
            requests.push_back(uploadRequest(flooders[size_t(i)].token, slowPictures[size_t(i)]));
    }
    auto flood = sentAtOnce(server.port(), requests);
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.asked() == 2 * flooderCount && settled(); }))
        << held.begun() << " begun, " << checks.asked() << " asked";
    ASSERT_TRUE(testsupport::waitFor([&] { return log.lines().size() == size_t(flooderCount); }))
        << log.lines().size() << " refusals";
    for (const Account &flooder : flooders)
        EXPECT_EQ(log.naming(flooder.id, "already has 2 pictures"), 1u);

    TlsClientConnection upload(server.port());
    upload.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(upload.send(uploadRequest(fifth.token, fifthPicture)));
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.asked() == 2 * flooderCount + 1; }));
    std::vector<int> begunBefore;
    for (const QByteArray &slow : slowPictures)
        begunBefore.push_back(held.begun(slow));

    // The flood's checks end one at a time, until the fifth's has begun.
    std::map<QByteArray, int> released;
    int releases = 0;
    while (held.begun(fifthPicture) == 0) {
        ASSERT_LT(releases, flooderCount + 1) << "the fifth account's check waits on";
        // One of the flood's checks running ends: the first account's that has one begun and
        // not yet let end.
        bool releasedOne = false;
        for (const QByteArray &slow : slowPictures) {
            if (held.begun(slow) > released[slow]) {
                held.release(slow);
                ++released[slow];
                releasedOne = true;
                break;
            }
        }
        ASSERT_TRUE(releasedOne);
        ++releases;
        ASSERT_TRUE(testsupport::waitFor(settled))
            << checks.running() << " running, " << held.inside() << " in the reader";
    }
    // Between its turn in the queue and its check, at most one check of each flooding account began.
    for (size_t i = 0; i < slowPictures.size(); ++i)
        EXPECT_LE(held.begun(slowPictures[i]) - begunBefore[i], 1) << "account " << i;

    held.release(fifthPicture);
    const backendtest::RawAnswer answer = upload.readAnswer();
    EXPECT_EQ(answer.status, 200) << answer.body;
    held.release();
    int kept = 0;
    for (auto &connection : flood) {
        const int status = connection->readAnswer().status;
        EXPECT_TRUE(status == 200 || status == 503) << status;
        kept += status == 200;
    }
    EXPECT_EQ(kept, 2 * flooderCount);
}

// The memory the checks of large pictures take, as their headers would tell it, and that of any
// other picture: two large ones fit in the bound, not three.
constexpr size_t mebibyte = size_t(1) << 20;
constexpr size_t largeCheckMemory = 400 * mebibyte;
constexpr size_t smallCheckMemory = 10 * mebibyte;

backend::PictureChecks::Limits roomForTwoLargeChecks(size_t atOnce)
{
    backend::PictureChecks::Limits limits;
    limits.threads = atOnce;
    limits.runningMemory = 1000 * mebibyte;
    return limits;
}

std::function<size_t(const QByteArray &, int)> memoryOf(const std::vector<QByteArray> &large)
{
    return [large](const QByteArray &bytes, int) {
        return std::find(large.cbegin(), large.cend(), bytes) != large.cend() ? largeCheckMemory : smallCheckMemory;
    };
}

// Starts the server with those limits, the memory of the checks of the large pictures
// largeCheckMemory.
void startWithLargeChecks(LocalBackend &server, const backend::PictureChecks::Limits &limits,
                          const std::vector<QByteArray> &large, const HeldPicture &held)
{
    server.context().pictureChecks().setMemoryOf(memoryOf(large));
    startWithHeldChecks(server, limits, held);
}

// Four accounts flood the checks with large pictures: two run, the others wait until their memory
// is free. A fifth account's small picture, which fits beside them, starts at once meanwhile, and
// its check is not held up by theirs however long they last.
TEST(PictureChecks, ACheckThatFitsStartsWhileALargerOneWaitsForMemory)
{
    constexpr int flooderCount = 4;
    const std::vector<QByteArray> largePictures = samplePhotos(flooderCount, 30);
    const QByteArray smallPicture = questiontools::samplePhoto(64, 48, 40);
    HeldPicture held(joined(largePictures, {smallPicture}));
    LocalBackend server(testsupport::backendOptions());
    backend::PictureChecks &checks = server.context().pictureChecks();
    const backend::PictureChecks::Limits limits = roomForTwoLargeChecks(4);
    startWithLargeChecks(server, limits, largePictures, held);
    const std::vector<Account> flooders = newAccounts(server, flooderCount, QStringLiteral("large"));
    const Account fifth = newAccounts(server, 1, QStringLiteral("small")).front();

    std::vector<std::string> requests;
    for (int i = 0; i < flooderCount; ++i) {
        for (int n = 0; n < 2; ++n)
            requests.push_back(uploadRequest(flooders[size_t(i)].token, largePictures[size_t(i)]));
    }
    auto flood = sentAtOnce(server.port(), requests);
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.asked() == 2 * flooderCount && held.begun() == 2; }))
        << checks.asked() << " asked, " << held.begun() << " begun";
    EXPECT_EQ(checks.running(), 2u);

    TlsClientConnection upload(server.port());
    upload.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(upload.send(uploadRequest(fifth.token, smallPicture)));
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.asked() == 2 * flooderCount + 1; }));
    // Its turn is given as it comes, while the test still holds every large check.
    EXPECT_EQ(checks.running(), 3u);
    ASSERT_TRUE(testsupport::waitFor([&] { return held.begun(smallPicture) == 1; }));
    EXPECT_EQ(held.begun(), 3) << "no other large check started";
    held.release(smallPicture);
    const backendtest::RawAnswer answer = upload.readAnswer();
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_LE(checks.peakRunningMemory(), limits.runningMemory);

    held.release();
    for (auto &connection : flood)
        EXPECT_EQ(connection->readAnswer().status, 200);
    EXPECT_LE(checks.peakRunningMemory(), limits.runningMemory);
}

// A large check that waits for memory is passed over by smaller ones that fit a few times at
// most: then the small ones wait behind it, and once it fits it starts before them.
TEST(PictureChecks, ACheckWaitingForMemoryIsPassedOverAFewTimesAtMost)
{
    constexpr int largeCount = 3;
    constexpr int smallCount = 6;
    const std::vector<QByteArray> largePictures = samplePhotos(largeCount, 50);
    const std::vector<QByteArray> smallPictures = samplePhotos(smallCount, 60);
    HeldPicture held(joined(largePictures, smallPictures));
    LocalBackend server(testsupport::backendOptions());
    backend::PictureChecks &checks = server.context().pictureChecks();
    backend::PictureChecks::Limits limits = roomForTwoLargeChecks(8);
    limits.passes = 3;
    startWithLargeChecks(server, limits, largePictures, held);
    const std::vector<Account> large = newAccounts(server, largeCount, QStringLiteral("large"));
    const std::vector<Account> small = newAccounts(server, smallCount, QStringLiteral("small"));

    // Two large checks run; the third waits for memory.
    std::vector<std::string> largeRequests;
    for (int i = 0; i < largeCount; ++i)
        largeRequests.push_back(uploadRequest(large[size_t(i)].token, largePictures[size_t(i)]));
    auto largeUploads = sentAtOnce(server.port(), largeRequests);
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.asked() == size_t(largeCount) && held.begun() == 2; }));
    const auto waiting = std::find_if(largePictures.cbegin(), largePictures.cend(),
                                      [&](const QByteArray &picture) { return held.begun(picture) == 0; });
    ASSERT_NE(waiting, largePictures.cend());

    // Six small ones come at once: three start before it, the other three wait behind it.
    std::vector<std::string> smallRequests;
    for (int i = 0; i < smallCount; ++i)
        smallRequests.push_back(uploadRequest(small[size_t(i)].token, smallPictures[size_t(i)]));
    auto smallUploads = sentAtOnce(server.port(), smallRequests);
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.asked() == size_t(largeCount + smallCount); }));
    EXPECT_EQ(checks.running(), size_t(2 + limits.passes));
    EXPECT_EQ(held.begun(*waiting), 0);

    // A large check ends: the one that waited starts, and then the small ones behind it.
    const auto first = std::find_if(largePictures.cbegin(), largePictures.cend(),
                                    [&](const QByteArray &picture) { return held.begun(picture) == 1; });
    held.release(*first);
    ASSERT_TRUE(testsupport::waitFor([&] { return held.begun(*waiting) == 1; }));
    ASSERT_TRUE(testsupport::waitFor([&] { return held.begun() == largeCount + smallCount; }))
        << held.begun() << " begun";
    EXPECT_LE(checks.peakRunningMemory(), limits.runningMemory);

    held.release();
    for (auto *uploads : {&largeUploads, &smallUploads}) {
        for (auto &connection : *uploads)
            EXPECT_EQ(connection->readAnswer().status, 200);
    }
}

// 256 uploads at once from 128 accounts: the checks held never pass their bound in bytes, nor
// those running their bound in memory; the uploads past them are answered busy, each refusal
// written to the log, and every one held is kept.
TEST(PictureChecks, TheBoundsOnHeldBytesAndRunningMemoryHoldUnderManyUploads)
{
    constexpr int accountCount = 128;
    constexpr int uploadCount = 2 * accountCount;
    std::vector<QByteArray> pictures;
    for (int i = 0; i < accountCount; ++i)
        pictures.push_back(questiontools::samplePhoto(320, 240, 100 + i));
    HeldPicture held(pictures);
    LogLines log;
    LocalBackend server(testsupport::backendOptions());
    backend::PictureChecks &checks = server.context().pictureChecks();
    // What the check of each takes, read for a profile picture (96 pixels a side).
    const size_t checkMemory = jpegpictures::readingMemory(pictures.front(), 96);
    backend::PictureChecks::Limits limits;
    limits.threads = 4;
    // Room for two checks at a time, and for about 40 pictures held.
    limits.runningMemory = checkMemory * 5 / 2;
    limits.heldBytes = size_t(pictures.front().size()) * 40;
    ASSERT_GT(checkMemory, 0u);
    checks.setLimits(limits);
    checks.setReader(held.reader());
    checks.setLog(log.log());
    server.start();
    backendtest::blockSigpipe();
    backendtest::allowDescriptorsFor(uploadCount + 10);
    std::vector<std::string> requests;
    const std::vector<Account> accounts = newAccounts(server, accountCount, QStringLiteral("many"));
    for (int n = 0; n < 2; ++n) {
        for (int i = 0; i < accountCount; ++i)
            requests.push_back(uploadRequest(accounts[size_t(i)].token, pictures[size_t(i)]));
    }

    auto uploads = sentAtOnce(server.port(), requests);
    // Every upload is held or refused.
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.held() + log.lines().size() == size_t(uploadCount); }))
        << checks.held() << " held, " << log.lines().size() << " refused";
    const size_t heldAtOnce = checks.held();
    EXPECT_GT(heldAtOnce, 20u);
    EXPECT_LT(heldAtOnce, size_t(uploadCount));
    EXPECT_LE(checks.peakHeldBytes(), limits.heldBytes);
    EXPECT_EQ(held.begun(), 2) << "two checks fit in the memory";
    EXPECT_LE(checks.peakRunningMemory(), limits.runningMemory);
    EXPECT_GE(checks.peakRunningMemory(), 2 * checkMemory);

    held.release();
    size_t kept = 0;
    size_t refused = 0;
    for (auto &upload : uploads) {
        const int status = upload->readAnswer().status;
        EXPECT_TRUE(status == 200 || status == 503) << status;
        kept += status == 200;
        refused += status == 503;
    }
    EXPECT_EQ(kept, heldAtOnce);
    EXPECT_EQ(refused, log.lines().size());
    EXPECT_LE(checks.peakHeldBytes(), limits.heldBytes);
    EXPECT_LE(checks.peakRunningMemory(), limits.runningMemory);
}

// What a check takes while it runs counts, beside decoding its picture, the copies of its bytes
// that its call holds (the request read and logged, the call's body, the file's part).
TEST(PictureChecks, ACheckCountsTheCopiesOfItsPicturesBytes)
{
    static const QByteArray photo = testsupport::phonePhoto(4032, 3024);
    LocalBackend server(testsupport::backendOptions());
    server.start();
    backendtest::blockSigpipe();
    const Account account = newAccounts(server, 1, QStringLiteral("copies")).front();
    TlsClientConnection upload(server.port());
    upload.setAnswerTimeout(testsupport::patience());
    ASSERT_EQ(
        upload.call("POST", profilePicturePath, uploadHeaders(account.token), backendtest::multipartBody(photo)).status,
        200);
    EXPECT_GE(server.context().pictureChecks().peakRunningMemory(),
              jpegpictures::readingMemory(photo, 96) + 4 * size_t(photo.size()));
}

// The server stops within two seconds whatever waits for a check or runs one: checks held by the
// test, or real pictures slow to check.
struct StopCase
{
    const char *name;
    bool realChecks;
};

void PrintTo(const StopCase &c, std::ostream *out)
{
    *out << c.name;
}

class PictureChecksStopTest : public testing::TestWithParam<StopCase>
{};

TEST_P(PictureChecksStopTest, TheServerStopsAtOnceWhateverWaitsForACheck)
{
    static const QByteArray slowToCheck = testsupport::slowToCheckJpeg(400);
    const QByteArray slowPicture = GetParam().realChecks ? slowToCheck : questiontools::samplePhoto(64, 48, 3);
    HeldPicture held(slowPicture);
    LocalBackend::Options options = testsupport::backendOptions();
    LocalBackend server(options);
    backend::PictureChecks &checks = server.context().pictureChecks();
    backend::PictureChecks::Limits limits;
    limits.threads = 2;
    checks.setLimits(limits);
    if (!GetParam().realChecks)
        checks.setReader(held.reader());
    checks.setLog([](const std::string &) {});
    server.start();
    backendtest::blockSigpipe();
    // Four accounts, two pictures each: eight checks held, two of them running.
    std::vector<std::unique_ptr<TlsClientConnection>> uploads;
    for (const Account &account : newAccounts(server, 4, QStringLiteral("stop"))) {
        for (auto &connection : sentAtOnce(server.port(), 2, uploadRequest(account.token, slowPicture)))
            uploads.push_back(std::move(connection));
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.asked() == 8; })) << checks.asked() << " asked";

    const Clock::time_point start = Clock::now();
    server.stop();
    EXPECT_LT(Clock::now() - start, scaled(2000ms));
    // Each upload is answered busy or closed, none kept.
    for (auto &upload : uploads) {
        const int status = upload->readAnswer().status;
        EXPECT_TRUE(status == 503 || status == 0) << status;
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, PictureChecksStopTest,
                         testing::Values(StopCase{"HeldByTheTest", false}, StopCase{"SlowToCheck", true}),
                         testsupport::CaseName());

// Once the stop has begun no connection is taken: the server stops listening before it waits for
// the checks, here checks that the test holds whatever their cancel flag says.
TEST(PictureChecks, TheServerStopsListeningBeforeItWaitsForTheChecks)
{
    const QByteArray slowPicture = questiontools::samplePhoto(64, 48, 70);
    HeldPicture held({slowPicture}, true);
    LocalBackend server(testsupport::backendOptions());
    backend::PictureChecks &checks = server.context().pictureChecks();
    backend::PictureChecks::Limits limits;
    limits.threads = 2;
    startWithHeldChecks(server, limits, held);
    const int port = server.port();
    std::vector<std::unique_ptr<TlsClientConnection>> uploads;
    for (const Account &account : newAccounts(server, 4, QStringLiteral("listen"))) {
        for (auto &connection : sentAtOnce(port, 2, uploadRequest(account.token, slowPicture)))
            uploads.push_back(std::move(connection));
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return checks.held() == 8 && held.begun() == 2; })) << checks.held();

    std::thread stopping([&server] { server.stop(); });
    // The checks running are cancelled: by then the server no longer listens.
    const bool cancelled = testsupport::waitFor([&] { return held.cancelsSeen() == 2; });
    EXPECT_TRUE(cancelled) << held.cancelsSeen() << " checks cancelled";
    TlsClientConnection late(port);
    EXPECT_FALSE(late.isSecured()) << "a connection was taken once the stop had begun";
    held.release();
    stopping.join();
    for (auto &upload : uploads) {
        const int status = upload->readAnswer().status;
        EXPECT_TRUE(status == 503 || status == 0) << status;
    }
}

// A read cancelled at any moment, while its data is checked or while its picture is decoded,
// ends at once: the cancel comes at moments spread over the time a whole read takes, measured in
// the same run, and the read ends with nothing. A decode that did not look at the cancel would
// still need at least 40 % of a whole read after each of these moments; this one ends within a
// quarter of it (the quickest of the three, as a busy machine may be slow to run the thread that
// waits for it now and then). The picture is flat, so that its data is checked quickly and
// decoding it, at full size, takes most of the read.
TEST(PictureChecks, AReadCancelledWhileItsPictureIsDecodedEndsAtOnce)
{
    QImage image(6400, 4800, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QByteArray picture = jpegpictures::encoded(image, 90);
    image = QImage();
    constexpr int side = 4800;
    Clock::time_point start = Clock::now();
    ASSERT_EQ(jpegpictures::read(picture, side).size(), QSize(6400, 4800));
    const Clock::duration whole = Clock::now() - start;
    std::optional<Clock::duration> quickest;
    std::string seen;
    for (const int percent : {20, 40, 60}) {
        std::atomic<bool> cancelled = false;
        std::atomic<bool> ended = false;
        QImage read;
        std::thread reader([&] {
            read = jpegpictures::read(picture, side, &cancelled);
            ended = true;
        });
        // The moment of the cancel, not a wait for anything.
        std::this_thread::sleep_for(whole * percent / 100);
        const bool endedBefore = ended;
        start = Clock::now();
        cancelled = true;
        reader.join();
        const Clock::duration afterCancel = Clock::now() - start;
        if (endedBefore)
            continue;  // a busy machine ran it faster than the first time
        EXPECT_TRUE(read.isNull()) << "cancelled at " << percent << " %";
        quickest = std::min(quickest.value_or(afterCancel), afterCancel);
        seen += " " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(afterCancel).count())
                + " ms at " + std::to_string(percent) + " %;";
    }
    if (!quickest)
        GTEST_SKIP() << "every read ended before its cancel";
    EXPECT_LT(*quickest, whole / 4) << "ended after the cancel:" << seen << " of "
                                    << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count() << " ms";
}

// The memory a check takes, told by the picture's header alone (the sizes are claimed by the
// headers of small pictures): the coefficients a progressive picture holds whole, and little for
// a sequential one, whatever its size.
struct MemoryCase
{
    const char *name;
    bool progressive;
    int width;
    int height;
    size_t atLeastMiB;
    size_t atMostMiB;
};

void PrintTo(const MemoryCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReadingMemoryTest : public testing::TestWithParam<MemoryCase>
{};

TEST_P(ReadingMemoryTest, FollowsThePicturesHeader)
{
    const MemoryCase &c = GetParam();
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray small;
    QBuffer buffer(&small);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(c.progressive);
    ASSERT_TRUE(writer.write(image));
    const size_t memory = jpegpictures::readingMemory(testsupport::jpegClaimingSize(small, c.width, c.height), 96);
    EXPECT_GE(memory, c.atLeastMiB << 20) << (memory >> 20) << " MiB";
    EXPECT_LE(memory, c.atMostMiB << 20) << (memory >> 20) << " MiB";
}

INSTANTIATE_TEST_SUITE_P(Headers, ReadingMemoryTest,
                         testing::Values(MemoryCase{"PhonePhoto", false, 4032, 3024, 8, 16},
                                         MemoryCase{"Sequential48Megapixels", false, 8000, 6000, 8, 16},
                                         // 4:2:0, its coefficients 137 MiB.
                                         MemoryCase{"Progressive48Megapixels", true, 8000, 6000, 140, 160},
                                         // Past what the rule takes: refused from its header.
                                         MemoryCase{"ProgressiveClaiming30000x30000", true, 30000, 30000, 8, 8}),
                         testsupport::CaseName());

// The decoder of an upload's picture gives up as soon as it is cancelled.
TEST(PictureChecks, ACancelledReadGivesNoPicture)
{
    const QByteArray picture = questiontools::samplePhoto(640, 480, 4);
    std::atomic<bool> cancelled = false;
    EXPECT_FALSE(jpegpictures::read(picture, 240, &cancelled).isNull());
    cancelled = true;
    EXPECT_TRUE(jpegpictures::read(picture, 240, &cancelled).isNull());
}

// A picture slow to check, its read cancelled: the check of its data gives up too, and the read
// ends in a small part of the time a whole read takes, measured in the same run.
TEST(PictureChecks, ACancelledReadOfAPictureSlowToCheckEndsAtOnce)
{
    const QByteArray picture = testsupport::slowToCheckJpeg(400);
    std::atomic<bool> cancelled = false;
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(jpegpictures::read(picture, 240, &cancelled).isNull());
    const Clock::duration whole = Clock::now() - start;
    cancelled = true;
    EXPECT_EQ(jpegrule::check(picture, &cancelled), jpegrule::Verdict::cancelled);
    start = Clock::now();
    EXPECT_TRUE(jpegpictures::read(picture, 240, &cancelled).isNull());
    EXPECT_LT(Clock::now() - start, whole / 8);
}

}  // namespace picturecheckstest
