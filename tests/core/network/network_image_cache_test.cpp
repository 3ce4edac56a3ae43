#include "core/network/network_image_cache.h"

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
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using testsupport::runTask;

namespace {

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

// What the QML image loader hands to the provider for a source URL.
QString providerId(const QUrl &source)
{
    return source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
}

class NetworkImageCacheTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        appConstants().setToken(QStringLiteral("jeton"));
    }

    QString address(const QString &path) const { return appConstants().baseURL() + path; }

    void serve(const std::string &path, int status, std::string body, std::string contentType = "image/png")
    {
        Fault fault;
        fault.status = status;
        fault.body = std::move(body);
        fault.contentType = std::move(contentType);
        backend().setFault("GET", path, fault);
    }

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

    testsupport::ScopedPrivateTempDir privateFolder;
    EncryptionService encryption;
    NetworkImageCache cache{&encryption};
};

TEST_F(NetworkImageCacheTest, FetchesWithTheCallHeadersOnceThenServesFromDisk)
{
    serve("/questions/images/coeur.png", 200, png(Qt::red));
    const QString picture = address(QStringLiteral("/questions/images/coeur.png"));

    EXPECT_EQ(load(cache.source(picture, cache.revision())).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(load(cache.source(picture, cache.revision())).pixelColor(0, 0), QColor(Qt::red));

    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer jeton");
    EXPECT_TRUE(requests[0].header("X-Key").has_value());
    EXPECT_TRUE(QFile::exists(cache.filePath(picture)));
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    constexpr auto anyone = ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QString folder = QFileInfo(cache.filePath(picture)).absolutePath();
    EXPECT_TRUE(folder.startsWith(privateFolder.path()));
    EXPECT_EQ(QFileInfo(folder).permissions() & anyone, ownerOnly);
}

TEST_F(NetworkImageCacheTest, ProfilePicturesGoWithTheBearerTokenAloneAndKeepTheirQuery)
{
    serve("/profile/profilepicture", 200, png(Qt::blue));
    const QString picture = address(QStringLiteral("/profile/profilepicture?logo=true"));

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
    serve("/questions/images/a%2Fb%20c.png", 200, png(Qt::green));
    const QString picture = address(QStringLiteral("/questions/images/a%2Fb%20c.png"));

    EXPECT_FALSE(load(cache.source(picture, 3)).isNull());
    ASSERT_EQ(backend().requests().size(), 1u);
    EXPECT_EQ(backend().requests()[0].target, "/v1/questions/images/a%2Fb%20c.png");
}

TEST_F(NetworkImageCacheTest, EvictionRemovesTheFileAndTheNextLoadFetchesAgain)
{
    serve("/notes/attachments/5/preview", 200, png(Qt::red));
    const QString picture = address(QStringLiteral("/notes/attachments/5/preview"));
    load(cache.source(picture, cache.revision()));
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

TEST_F(NetworkImageCacheTest, ClearingTheMemoryCacheChangesEverySource)
{
    const QString picture = address(QStringLiteral("/questions/images/x.png"));
    const QUrl before = cache.source(picture, cache.revision());
    QSignalSpy revisions(&cache, &NetworkImageCache::revisionChanged);
    cache.clearMemoryCache();
    EXPECT_EQ(revisions.count(), 1);
    EXPECT_NE(cache.source(picture, cache.revision()), before);
}

TEST_F(NetworkImageCacheTest, APictureThatCannotBeHadIsAnErrorAndNothingIsKept)
{
    struct Case
    {
        const char *name;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"not found", 404, R"({"errorKey":"not_found"})"},
        {"not a picture", 200, "<html></html>"},
        {"signed out", 401, R"({"errorKey":"invalid_token"})"},
    };
    const QString picture = address(QStringLiteral("/questions/images/broken.png"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serve("/questions/images/broken.png", c.status, c.body);
        EXPECT_TRUE(fails(cache.source(picture, 0)));
        EXPECT_FALSE(QFile::exists(cache.filePath(picture)));
    }
    EXPECT_TRUE(fails(QUrl(QStringLiteral("image://network/unknown/0/x"))));
}

TEST_F(NetworkImageCacheTest, QmlImagesLoadThroughTheProviderAndReloadAfterEviction)
{
    locator().registerLazySingleton<NetworkImageCache>([this] { return new NetworkImageCache(&encryption); });
    serve("/questions/images/q.png", 200, png(Qt::red));
    {
        QQmlEngine engine;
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
        EXPECT_EQ(image->property("sourceSize").toSize(), QSize(4, 3));

        runTask(locator().get<NetworkImageCache>()->evict(address(QStringLiteral("/questions/images/q.png"))));
        EXPECT_FALSE(ready());
        EXPECT_TRUE(testsupport::waitFor(ready));
        EXPECT_EQ(backend().requests().size(), 2u);
    }
    locator().reset();
}

}  // namespace
