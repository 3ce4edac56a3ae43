/*
 * Tests the cache that fetches pictures from the back-end fixture, keeps them on disk in a private
 * folder and in memory, and serves them to QML through an asynchronous image provider. Most tests
 * build a URL with source() or bearerOnlySource() from an address and the current revision, turn
 * it into the provider's id, and run the image() task to its end. Eviction and clearing the memory
 * cache raise revisionChanged, so a source built afterwards differs and views load again. Other
 * tests cover fetches shared by concurrent views, progress reports, refusal without a sign-in, and
 * responses cancelled by the QML loader.
 */
#include "core/network/network_image_cache.h"
#include "core/network/network_image_progress.h"

#include "core/constants/app_constants.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "kavro_qml_plugins.h"
#include "support/backend_fixture.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QQuickItem>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testsupport::runTask;

namespace {

// Encodes a 4×3 image of one colour as PNG. The tests read pixel (0, 0) to tell which answer was
// served, and the QML test expects a sourceSize of 4×3.
std::string png(Qt::GlobalColor color)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Each pixel depends on x and y, so the encoded body is not the tiny PNG of a uniform fill. The
// progress tests need a body that arrives over several reads.
std::string bigPng()
{
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x * y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A plain HTTP server that answers every request with `body` in chunks, without announcing
// its size (Transfer-Encoding: chunked): half of them at once, the rest a moment later.
class ChunkedServer : public QTcpServer
{
public:
    // Connects before listen() so no connection is missed. For each socket, the request bytes
    // gather until the blank line that ends the headers, and only then is the answer written.
    explicit ChunkedServer(QByteArray body) : m_body(std::move(body))
    {
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Held by a shared pointer so every call of the readyRead lambda appends to the
                // same buffer for that socket.
                auto head = std::make_shared<QByteArray>();
                connect(socket, &QIODevice::readyRead, socket, [this, socket, head] {
                    head->append(socket->readAll());
                    // Returns until the headers are complete; a request split over several reads
                    // is answered only once its "\r\n\r\n" has come.
                    if (!head->contains("\r\n\r\n") || head->isEmpty())
                        return;
                    // Emptied so any later bytes on the same socket are gathered from scratch
                    // rather than matched again against this request.
                    head->clear();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n"
                                  "Connection: close\r\n\r\n");
                    // For a body of 10000 bytes, half is 5000: chunks of 4096 and 904 go now, and
                    // the remaining 5000 go 200 ms later as 4096 and 904.
                    const qsizetype half = m_body.size() / 2;
                    writeChunks(socket, m_body.left(half));
                    // The socket is the timer's context, so the delayed write is dropped if the
                    // socket is destroyed first.
                    QTimer::singleShot(200, socket, [this, socket, half] {
                        writeChunks(socket, m_body.mid(half));
                        // The zero-length chunk ends a chunked body; the client sees the whole
                        // picture only after it.
                        socket->write("0\r\n\r\n");
                        socket->disconnectFromHost();
                    });
                });
            }
        });
        // Binds to localhost on a port chosen by the system; the test reads it back with
        // serverPort().
        listen(QHostAddress::LocalHost);
    }

private:
    // Splits the bytes into pieces of at most 4096, each framed as its size in hex, CRLF, the data
    // and CRLF; a full piece is announced as "1000".
    static void writeChunks(QTcpSocket *socket, const QByteArray &bytes)
    {
        for (qsizetype at = 0; at < bytes.size(); at += 4096) {
            const QByteArray chunk = bytes.mid(at, 4096);
            socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        }
    }

    QByteArray m_body;
};

// What the QML image loader hands to the provider for a source URL.
QString providerId(const QUrl &source)
{
    return source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
}

// Each test gets its own private temporary folder, encryption service and cache, on top of the
// back-end fixture that logs requests and serves canned answers.
class NetworkImageCacheTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A token is set because without one the cache hands out empty sources, as
        // PicturesHaveNoSourceWithoutASignIn shows.
        appConstants().setToken(QStringLiteral("jeton"));
    }

    QString address(const QString &path) const { return appConstants().baseURL() + path; }

    // Registers a canned answer for GET on the path; calling it again for the same path replaces
    // the answer, which the eviction tests rely on.
    void serve(const std::string &path, int status, std::string body, std::string contentType = "image/png")
    {
        Fault fault;
        fault.status = status;
        fault.body = std::move(body);
        fault.contentType = std::move(contentType);
        backend().setFault("GET", path, fault);
    }

    // Runs the task on the test's thread until it ends. fails() counts any exception thrown by
    // that run as a failed load.
    QImage load(const QUrl &source) { return runTask(cache.image(providerId(source))); }

    bool fails(const QUrl &source)
    {
        try {
            load(source);
            return false;
        } catch (...) {
            return true;
        }
    }

    // Members are built in declaration order, so the private folder exists before the cache is
    // made and outlives it when the fixture is destroyed.
    testsupport::ScopedPrivateTempDir privateFolder;
    EncryptionService encryption;
    NetworkImageCache cache{&encryption};
};

TEST_F(NetworkImageCacheTest, FetchesWithTheCallHeadersOnceThenServesFromDisk)
{
    serve("/questions/images/coeur.png", 200, png(Qt::red));
    const QString picture = address(QStringLiteral("/questions/images/coeur.png"));

    // Loaded twice with the same source: the second load must not reach the back-end, as the
    // request count of one below shows.
    EXPECT_EQ(load(cache.source(picture, cache.revision())).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(load(cache.source(picture, cache.revision())).pixelColor(0, 0), QColor(Qt::red));

    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer jeton");
    EXPECT_TRUE(requests[0].header("X-Key").has_value());
    EXPECT_TRUE(QFile::exists(cache.filePath(picture)));
    // Masking every permission bit and comparing the result with owner-only means the folder has
    // to be exactly rwx for the owner and nothing for group or others.
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    constexpr auto anyone = ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                            | QFile::WriteOther | QFile::ExeOther;
    const QString folder = QFileInfo(cache.filePath(picture)).absolutePath();
    EXPECT_TRUE(folder.startsWith(privateFolder.path()));
    EXPECT_EQ(QFileInfo(folder).permissions() & anyone, ownerOnly);
}

TEST_F(NetworkImageCacheTest, ProfilePicturesGoWithTheBearerTokenAloneAndKeepTheirQuery)
{
    serve("/profile/profilepicture", 200, png(Qt::blue));
    const QString picture = address(QStringLiteral("/profile/profilepicture?logo=true"));

    // The canned answer is registered without a query, yet the request must carry "?logo=true"
    // unchanged.
    EXPECT_EQ(load(cache.bearerOnlySource(picture, cache.revision())).pixelColor(0, 0), QColor(Qt::blue));

    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v1/profile/profilepicture?logo=true");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer jeton");
    EXPECT_FALSE(requests[0].header("X-Key").has_value());
}

TEST_F(NetworkImageCacheTest, AnAddressWithEscapesReachesTheBackEndUnchanged)
{
    serve("/questions/images/{name}", 200, png(Qt::green));
    // Both the template path and the literal escaped path are served; the target check below
    // proves the escapes reach the back-end as written rather than decoded into "a/b c.png".
    serve("/questions/images/a%2Fb%20c.png", 200, png(Qt::green));
    const QString picture = address(QStringLiteral("/questions/images/a%2Fb%20c.png"));

    // Any revision number builds a usable source here; the value only has to change when a view
    // must reload.
    EXPECT_FALSE(load(cache.source(picture, 3)).isNull());
    ASSERT_EQ(backend().requests().size(), 1u);
    EXPECT_EQ(backend().requests()[0].target, "/v1/questions/images/a%2Fb%20c.png");
}

TEST_F(NetworkImageCacheTest, EvictionRemovesTheFileAndTheNextLoadFetchesAgain)
{
    serve("/notes/attachments/5/preview", 200, png(Qt::red));
    const QString picture = address(QStringLiteral("/notes/attachments/5/preview"));
    load(cache.source(picture, cache.revision()));
    // The spy is made after the first load, so only the eviction is counted.
    QSignalSpy revisions(&cache, &NetworkImageCache::revisionChanged);

    runTask(cache.evict(picture));
    EXPECT_FALSE(QFile::exists(cache.filePath(picture)));
    EXPECT_EQ(revisions.count(), 1);

    serve("/notes/attachments/5/preview", 200, png(Qt::yellow));
    EXPECT_EQ(load(cache.source(picture, cache.revision())).pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(backend().requests().size(), 2u);

    // Evicting an address that is not cached is harmless.
    runTask(cache.evict(address(QStringLiteral("/profile/profilepicture?logo=false"))));
}

TEST_F(NetworkImageCacheTest, ViewsAskingForAPictureMeanwhileShareOneFetch)
{
    serve("/profile/profilepicture", 200, png(Qt::blue));
    const QString logo = address(QStringLiteral("/profile/profilepicture?logo=true"));
    const QString page = address(QStringLiteral("/profile/profilepicture?logo=false"));
    // Every task is created before any is run, so they overlap: four views of two addresses give
    // eight loads, which must share two fetches.
    const auto loadAll = [&](int views) {
        std::vector<QCoro::Task<QImage>> loads;
        for (int i = 0; i < views; ++i) {
            loads.push_back(cache.image(providerId(cache.bearerOnlySource(logo, cache.revision()))));
            loads.push_back(cache.image(providerId(cache.bearerOnlySource(page, cache.revision()))));
        }
        for (QCoro::Task<QImage> &task : loads)
            EXPECT_EQ(runTask(std::move(task)).pixelColor(0, 0), QColor(Qt::blue));
    };
    const auto fetchesOf = [this](const char *target) {
        int count = 0;
        for (const LoggedRequest &request : backend().requests())
            count += request.target == target;
        return count;
    };
    loadAll(4);
    EXPECT_EQ(fetchesOf("/v1/profile/profilepicture?logo=true"), 1);
    EXPECT_EQ(fetchesOf("/v1/profile/profilepicture?logo=false"), 1);

    // A new picture: both addresses evicted at once, every view reloads once and shares a fetch.
    serve("/profile/profilepicture", 200, png(Qt::green));
    backend().clearRequests();
    QSignalSpy revisions(&cache, &NetworkImageCache::revisionChanged);
    // Evicting a list raises revisionChanged once, not once per address.
    runTask(cache.evict(QStringList{page, logo}));
    EXPECT_EQ(revisions.count(), 1);
    std::vector<QCoro::Task<QImage>> loads;
    for (int i = 0; i < 4; ++i)
        loads.push_back(cache.image(providerId(cache.bearerOnlySource(page, cache.revision()))));
    for (QCoro::Task<QImage> &task : loads)
        EXPECT_EQ(runTask(std::move(task)).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(fetchesOf("/v1/profile/profilepicture?logo=false"), 1);
    // No view asks for the logo after the eviction, so its address is not fetched again.
    EXPECT_EQ(fetchesOf("/v1/profile/profilepicture?logo=true"), 0);
}

TEST_F(NetworkImageCacheTest, AFetchEvictedMeanwhileIsNotSharedWithTheViewsAfterIt)
{
    Fault slow;
    slow.status = 200;
    slow.body = png(Qt::red);
    slow.contentType = "image/png";
    // The delay keeps the first fetch in flight long enough for the eviction to fall inside it.
    slow.delay = std::chrono::milliseconds(300);
    backend().setFault("GET", "/notes/attachments/8", slow);
    const QString picture = address(QStringLiteral("/notes/attachments/8"));
    QCoro::Task<QImage> old = cache.image(providerId(cache.source(picture, cache.revision())));
    // Waits until the back-end has logged the first request, so the eviction happens while that
    // fetch is running.
    ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
    runTask(cache.evict(picture));
    // The view after the eviction fetches anew, not waiting for the fetch from before it.
    QCoro::Task<QImage> fresh = cache.image(providerId(cache.source(picture, cache.revision())));
    EXPECT_FALSE(runTask(std::move(fresh)).isNull());
    EXPECT_FALSE(runTask(std::move(old)).isNull());
    // Two requests: the fetch from before the eviction and the one made for the view after it.
    EXPECT_EQ(backend().requests().size(), 2u);
}

// A view that asks for a picture while its file is being removed (a new profile picture, the
// sign-out wipe) fetches it from the back-end: it never reads the old file on its way out.
TEST_F(NetworkImageCacheTest, APictureAskedForWhileItsFileIsRemovedComesFromTheBackEnd)
{
    const QString picture = address(QStringLiteral("/profile/profilepicture?logo=false"));
    const std::vector<std::pair<const char *, std::function<QCoro::Task<void>()>>> removals = {
        {"eviction", [&] { return cache.evict(picture); }},
        {"wipe", [&] { return cache.clearDiskCache(); }},
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    for (const auto &[name, remove] : removals) {
        SCOPED_TRACE(name);
        serve("/profile/profilepicture", 200, png(Qt::red));
        // Evicting first clears what the previous pass left, then a load puts the red picture on
        // disk for this pass.
        runTask(cache.evict(picture));
        load(cache.bearerOnlySource(picture, cache.revision()));
        ASSERT_TRUE(QFile::exists(cache.filePath(picture)));
        serve("/profile/profilepicture", 200, png(Qt::green));
        backend().clearRequests();

        // The file's removal waits for a free worker thread; a view asks meanwhile. Every worker
        // is taken before the removal is asked for (one still ending the last step's work would
        // leave a blocker queued), and every blocker has ended before its semaphores go: one
        // left waiting on a gone semaphore kept the process from ever exiting.
        const int workers = pool->maxThreadCount();
        // taken counts workers that have started blocking; busy holds them until the test releases
        // them.
        QSemaphore taken;
        QSemaphore busy;
        for (int i = 0; i < workers; ++i) {
            pool->start([&taken, &busy] {
                taken.release();
                busy.acquire();
            });
        }
        // Waits, no longer than the test's patience, until every worker is blocked, so the removal
        // can only queue behind them.
        EXPECT_TRUE(taken.tryAcquire(workers, int(testsupport::patience().count())));
        QCoro::Task<void> removal = remove();
        QCoro::Task<QImage> meanwhile = cache.image(providerId(cache.bearerOnlySource(picture, cache.revision())));
        // The view's request has to reach the back-end while the removal is still queued behind
        // the blocked workers.
        EXPECT_TRUE(testsupport::waitFor([this] { return backend().requests().size() == 1; }))
            << "the view waits for the disk instead of fetching the new picture";
        busy.release(workers);
        // The removal finishes only after the workers are released, and the view's image must be
        // the new green one.
        runTask(std::move(removal));
        EXPECT_EQ(runTask(std::move(meanwhile)).pixelColor(0, 0), QColor(Qt::green));
        pool->waitForDone();
    }
}

TEST_F(NetworkImageCacheTest, AFetchToldItsProgressWithTheSizeWhenTheAnswerAnnouncesIt)
{
    const std::string body = bigPng();
    serve("/notes/attachments/11", 200, body);
    const QString picture = address(QStringLiteral("/notes/attachments/11"));
    // Each progress object follows one address; "other" follows an address that is never loaded
    // and must stay unstarted.
    NetworkImageProgress progress(&cache);
    progress.setAddress(picture);
    NetworkImageProgress other(&cache);
    other.setAddress(address(QStringLiteral("/notes/attachments/12")));
    EXPECT_FALSE(progress.started());
    QList<double> fractions;
    QObject::connect(&progress, &NetworkImageProgress::progressChanged, &progress,
                     [&] { fractions.append(progress.fraction()); });

    load(cache.source(picture, cache.revision()));

    EXPECT_TRUE(progress.started());
    EXPECT_TRUE(progress.sizeKnown());
    EXPECT_EQ(progress.total(), qint64(body.size()));
    EXPECT_EQ(progress.received(), qint64(body.size()));
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
    ASSERT_FALSE(fractions.isEmpty());
    // Fractions reported during the fetch never decrease.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_FALSE(other.started());

    // From the disk cache nothing is fetched, and no progress is told.
    cache.clearMemoryCache();
    NetworkImageProgress again(&cache);
    again.setAddress(picture);
    load(cache.source(picture, cache.revision()));
    EXPECT_FALSE(again.started());
}

TEST_F(NetworkImageCacheTest, AChunkedAnswerIsToldWithoutAFraction)
{
    const QByteArray body = QByteArray::fromStdString(bigPng());
    ChunkedServer server(body);
    ASSERT_TRUE(server.isListening());
    // The address points at the local chunked server, not at the fixture, so the answer carries no
    // Content-Length.
    const QString picture = QStringLiteral("http://127.0.0.1:%1/picture.png").arg(server.serverPort());
    NetworkImageProgress progress(&cache);
    progress.setAddress(picture);
    bool seenUnknownSize = false;
    QObject::connect(&progress, &NetworkImageProgress::progressChanged, &progress, [&] {
        if (progress.started() && !progress.sizeKnown())
            seenUnknownSize = true;
    });

    EXPECT_FALSE(load(cache.source(picture, cache.revision())).isNull());

    EXPECT_TRUE(seenUnknownSize);
    // Without an announced size, the received count still adds up to the whole body.
    EXPECT_EQ(progress.received(), body.size());
}

TEST_F(NetworkImageCacheTest, ClearingTheMemoryCacheChangesEverySource)
{
    const QString picture = address(QStringLiteral("/questions/images/x.png"));
    const QUrl before = cache.source(picture, cache.revision());
    QSignalSpy revisions(&cache, &NetworkImageCache::revisionChanged);
    cache.clearMemoryCache();
    EXPECT_EQ(revisions.count(), 1);
    // The spy sees one revision change, and a source built with the new revision differs from the
    // one built before.
    EXPECT_NE(cache.source(picture, cache.revision()), before);
}

// Signed out (or signing out) there is no one to fetch a picture for: an image gets no source,
// rather than one that can only fail (and print its error).
TEST_F(NetworkImageCacheTest, PicturesHaveNoSourceWithoutASignIn)
{
    const QString picture = address(QStringLiteral("/profile/profilepicture?logo=true"));
    const auto sources = [&] {
        return std::pair{cache.source(picture, cache.revision()), cache.bearerOnlySource(picture, cache.revision())};
    };
    EXPECT_FALSE(sources().first.isEmpty());
    EXPECT_FALSE(sources().second.isEmpty());

    appConstants().setToken(QString());
    EXPECT_TRUE(sources().first.isEmpty());
    EXPECT_TRUE(sources().second.isEmpty());

    // The departing token while the sign-out wipe runs.
    appConstants().setToken(QStringLiteral("jeton"));
    // The token is present again, but once refused it still yields no sources until a different
    // token is set.
    cache.refuseToken(QStringLiteral("jeton"));
    EXPECT_TRUE(sources().first.isEmpty());
    EXPECT_TRUE(sources().second.isEmpty());

    // The next sign-in.
    appConstants().setToken(QStringLiteral("suivant"));
    EXPECT_FALSE(sources().first.isEmpty());
    EXPECT_FALSE(sources().second.isEmpty());
    // Building sources never triggers a fetch; no request is logged throughout.
    EXPECT_TRUE(backend().requests().empty());
}

TEST_F(NetworkImageCacheTest, APictureThatCannotBeHadIsAnErrorAndNothingIsKept)
{
    struct Case
    {
        const char *name;
        int status;
        std::string body;
    };
    // A 404, a 200 whose body is not a picture, and a 401 must each fail the load and leave no
    // file behind.
    const Case cases[] = {
        {"not found", 404, R"({"errorKey":"not_found"})"},
        {"not a picture", 200, "<html></html>"},
        {"signed out", 401, R"({"errorKey":"invalid_token"})"},
    };
    const QString picture = address(QStringLiteral("/questions/images/broken.png"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serve("/questions/images/broken.png", c.status, c.body);
        // Revision 0 is used for every case, so each pass gets the same source; a failed load must
        // not have stored anything that the next pass could read.
        EXPECT_TRUE(fails(cache.source(picture, 0)));
        EXPECT_FALSE(QFile::exists(cache.filePath(picture)));
    }
    // An id whose first segment names no known kind of source fails as well.
    EXPECT_TRUE(fails(QUrl(QStringLiteral("image://network/unknown/0/x"))));
}

// The image loader cancels the responses it no longer wants (an image gone, an engine going
// away) and deletes a response only once it has finished: a cancelled response finishes at
// once, and the load that ends later leaves the deleted response alone.
TEST_F(NetworkImageCacheTest, ACancelledResponseFinishesAtOnceAndTheLoadLeavesItAlone)
{
    // Registers the cache in the locator; after create() returns the shared cache, the engine must
    // hold an asynchronous provider under providerId, which the assertion checks.
    locator().registerLazySingleton<NetworkImageCache>([this] { return new NetworkImageCache(&encryption); });
    Fault held;
    held.status = 200;
    held.body = png(Qt::red);
    held.contentType = "image/png";
    held.delay = std::chrono::minutes(10);  // answered when the faults are cleared
    backend().setFault("GET", "/questions/images/held.png", held);
    {
        QQmlEngine engine;
        NetworkImageCache *shared = NetworkImageCache::create(&engine, nullptr);
        auto *provider = dynamic_cast<QQuickAsyncImageProvider *>(engine.imageProvider(NetworkImageCache::providerId));
        ASSERT_TRUE(provider);
        const QString picture = address(QStringLiteral("/questions/images/held.png"));
        QQuickImageResponse *response =
            provider->requestImageResponse(providerId(shared->source(picture, shared->revision())), QSize());
        // The spy is attached before cancel(), so it counts the finish caused by the cancellation.
        QSignalSpy finished(response, &QQuickImageResponse::finished);
        ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));

        response->cancel();
        EXPECT_TRUE(testsupport::waitFor([&] { return finished.count() == 1; }));
        // A cancelled response reports an error string rather than an image.
        EXPECT_FALSE(response->errorString().isEmpty());
        delete response;  // what the loader does once the response has finished

        // The load goes on for the other views and ends without reaching the response.
        QCoro::Task<QImage> other = shared->image(providerId(shared->source(picture, shared->revision())));
        // Clearing the faults releases the held answer, so the shared load can end.
        backend().clearFaults();
        EXPECT_FALSE(runTask(std::move(other)).isNull());
        // Runs pending events, so any delivery still aimed at the deleted response would happen
        // inside the test.
        testsupport::drainEvents();
    }
    // Reset only after the engine's scope has closed, so the engine is gone before the singleton
    // is released.
    locator().reset();
}

TEST_F(NetworkImageCacheTest, QmlImagesLoadThroughTheProviderAndReloadAfterEviction)
{
    locator().registerLazySingleton<NetworkImageCache>([this] { return new NetworkImageCache(&encryption); });
    serve("/questions/images/q.png", 200, png(Qt::red));
    {
        QQmlEngine engine;
        // Lets the engine find the Kavro.Core module in resources.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Kavro.Core
            Image {
                property string address
                source: NetworkImages.source(address, NetworkImages.revision)
            })",
                          QUrl());
        std::unique_ptr<QObject> image(component.createWithInitialProperties(
            {{QStringLiteral("address"), address(QStringLiteral("/questions/images/q.png"))}}));
        ASSERT_TRUE(image) << component.errorString().toStdString();
        const int readyStatus = 1;  // Image.Ready
        const auto ready = [&] { return image->property("status").toInt() == readyStatus; };
        EXPECT_TRUE(testsupport::waitFor(ready));
        // The 4×3 size of the served PNG proves the image came through the provider.
        EXPECT_EQ(image->property("sourceSize").toSize(), QSize(4, 3));

        runTask(locator().get<NetworkImageCache>()->evict(address(QStringLiteral("/questions/images/q.png"))));
        // Eviction raises the revision at once, so the binding gives a new source and the Image
        // leaves Ready before the reload.
        EXPECT_FALSE(ready());
        EXPECT_TRUE(testsupport::waitFor(ready));
        // The reload after the eviction goes to the back-end again, for two requests in all.
        EXPECT_EQ(backend().requests().size(), 2u);
    }
    locator().reset();
}

}  // namespace
