#include "core/network/network_picture_source.h"
#include "core/network/profile_picture_source.h"

#include "core/constants/app_constants.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "support/backend_fixture.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string png()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class NetworkPictureSourceTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        appConstants().setToken(QStringLiteral("jeton"));
        locator().registerLazySingleton<NetworkImageCache>([this] { return new NetworkImageCache(&encryption); });
    }

    void TearDown() override
    {
        locator().reset();
        BackendTest::TearDown();
    }

    QString address(const QString &path) const { return appConstants().baseURL() + path; }

    void serve(const std::string &path, int status, std::string body, std::chrono::milliseconds delay = {})
    {
        Fault fault;
        fault.status = status;
        fault.body = std::move(body);
        fault.contentType = "image/png";
        fault.delay = delay;
        backend().setFault("GET", path, fault);
    }

    static bool settled(const NetworkPictureSource &source) { return !source.loading(); }

    testsupport::ScopedPrivateTempDir privateFolder;
    EncryptionService encryption;
};

// The source is given only once the cache has the picture; a picture that cannot be had leaves
// it empty (the view keeps its placeholder and its Image never meets a failed load).
TEST_F(NetworkPictureSourceTest, TheSourceComesOnlyWithAPictureTheCacheHas)
{
    struct Case
    {
        const char *name;
        int status;
        std::string body;
        bool shown;
    };
    const Case cases[] = {
        {"a picture", 200, png(), true},
        {"not found", 404, R"({"errorKey":"not_found"})", false},
        {"not a picture", 200, "<html></html>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/questions/images/") + c.name + ".png";
        serve(path, c.status, c.body);
        NetworkPictureSource source;
        source.setAddress(address(QString::fromStdString(path)));
        EXPECT_TRUE(source.loading());
        EXPECT_TRUE(source.source().isEmpty());
        ASSERT_TRUE(testsupport::waitFor([&] { return settled(source); }));
        EXPECT_EQ(!source.source().isEmpty(), c.shown);
        if (c.shown) {
            EXPECT_EQ(source.source(), locator().get<NetworkImageCache>()->source(source.address(), 0));
        }
    }
    // The profile picture goes with the bearer token alone.
    serve("/profile/profilepicture", 200, png());
    ProfilePictureSource profile;
    profile.setAddress(address(QStringLiteral("/profile/profilepicture")));
    ASSERT_TRUE(testsupport::waitFor([&] { return settled(profile); }));
    EXPECT_EQ(profile.source(), locator().get<NetworkImageCache>()->bearerOnlySource(profile.address(), 0));
}

// A late answer changes nothing: neither on a source that asked for another address since,
// nor on a source that is gone.
TEST_F(NetworkPictureSourceTest, ALateAnswerChangesNothing)
{
    serve("/questions/images/late.png", 200, png(), std::chrono::minutes(10));  // answered when the faults are cleared
    serve("/questions/images/now.png", 200, png());
    const QString late = address(QStringLiteral("/questions/images/late.png"));
    const QString now = address(QStringLiteral("/questions/images/now.png"));
    const auto asked = [](const std::string &path) {
        return [path] {
            for (const LoggedRequest &request : backend().requests()) {
                if (request.target.find(path) != std::string::npos)
                    return true;
            }
            return false;
        };
    };

    NetworkPictureSource source;
    source.setAddress(late);
    ASSERT_TRUE(testsupport::waitFor(asked("/questions/images/late.png")));
    source.setAddress(now);
    ASSERT_TRUE(testsupport::waitFor([&] { return settled(source); }));
    const QUrl shown = source.source();
    EXPECT_FALSE(shown.isEmpty());

    auto gone = std::make_unique<NetworkPictureSource>();
    gone->setAddress(address(QStringLiteral("/questions/images/late.png")));
    gone.reset();

    int changes = 0;
    QObject::connect(&source, &NetworkPictureSource::changed, &source, [&changes] { ++changes; });
    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitForAnswers());
    testsupport::drainEvents();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(source.source(), shown);
    EXPECT_FALSE(source.loading());
}

}  // namespace
