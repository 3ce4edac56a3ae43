#include "core/ui/widgets/network_picture.h"

#include "core/constants/app_constants.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "support/backend_fixture.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picture twice as wide as tall: red in its outer eighths, green between. A square box it
// covers shows its middle half, all green.
QImage landscape(QSize size = {40, 20})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    painter.fillRect(size.width() / 8, 0, size.width() * 3 / 4, size.height(), Qt::green);
    return image;
}

std::string png(const QImage &image = landscape())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A window of the picture's box, drawn by the scene graph as the screen would show it. Its ground
// is magenta: a pixel of the ground's colour is one the picture leaves transparent (the
// offscreen window keeps no alpha), and a picture's pixel with blue in it lets the ground through.
class Stage
{
public:
    explicit Stage(CoveringPicture &picture) : m_picture(picture)
    {
        m_window.setColor(ground);
        m_window.setFlag(Qt::FramelessWindowHint);
        picture.setParentItem(m_window.contentItem());
    }
    ~Stage() { m_picture.setParentItem(nullptr); }
    Stage(const Stage &) = delete;
    Stage &operator=(const Stage &) = delete;

    // The box's new size; the window shows it from then on.
    void resize(QSizeF size)
    {
        m_picture.setSize(size);
        m_window.resize(size.toSize());
        if (!m_window.isVisible()) {
            m_window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        }
    }
    static inline const QColor ground = Qt::magenta;

    // What the window shows now, drawn without a turn of the event loop.
    QImage grab() { return m_window.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

private:
    CoveringPicture &m_picture;
    QQuickWindow m_window;
};

// What the item draws in a box of `size` once its drawing is made for that box.
QImage drawn(CoveringPicture &picture, QSizeF size)
{
    Stage stage(picture);
    stage.resize(size);
    EXPECT_TRUE(testsupport::waitFor([&] { return picture.drawnForBox(); }));
    return stage.grab();
}

class NetworkPictureTest : public BackendTest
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

    // The picture served at `path` in the item, once it is shown.
    void show(NetworkPicture &picture, const std::string &path, const QImage &served = landscape())
    {
        serve(path, 200, png(served));
        picture.setAddress(address(QString::fromStdString(path)));
        ASSERT_TRUE(testsupport::waitFor([&] { return !picture.loading(); }));
        ASSERT_TRUE(picture.ready());
    }

    static std::vector<LoggedRequest> requestsOf(const std::string &path)
    {
        std::vector<LoggedRequest> found;
        for (const LoggedRequest &request : backend().requests()) {
            if (request.target.find(path) != std::string::npos)
                found.push_back(request);
        }
        return found;
    }

    testsupport::ScopedPrivateTempDir privateFolder;
    EncryptionService encryption;
};

// The picture is drawn once the cache has it; one that cannot be had draws nothing (the view
// keeps its placeholder). The status reads in Image's numbers.
TEST_F(NetworkPictureTest, OnlyAPictureTheCacheHasIsDrawn)
{
    struct Case
    {
        const char *name;
        int status;
        std::string body;
        bool shown;
    };
    const Case cases[] = {
        {"picture", 200, png(), true},
        {"missing", 404, R"({"errorKey":"not_found"})", false},
        {"page", 200, "<html></html>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/questions/images/") + c.name + ".png";
        serve(path, c.status, c.body);
        NetworkPicture picture;
        picture.setAddress(address(QString::fromStdString(path)));
        EXPECT_TRUE(picture.loading());
        EXPECT_FALSE(picture.ready());
        EXPECT_EQ(picture.status(), CoveringPicture::Loading);
        ASSERT_TRUE(testsupport::waitFor([&] { return !picture.loading(); }));
        EXPECT_EQ(picture.ready(), c.shown);
        EXPECT_EQ(picture.status(), c.shown ? CoveringPicture::Ready : CoveringPicture::Null);
        const QImage image = drawn(picture, {30, 30});
        EXPECT_EQ(image.pixelColor(15, 15), c.shown ? QColor(Qt::green) : Stage::ground);
        // Fetched with the call headers.
        const auto requests = requestsOf(path);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].header("Authorization"), "Bearer jeton");
        EXPECT_TRUE(requests[0].header("X-Key").has_value());
    }
}

// The profile picture goes with the bearer token alone.
TEST_F(NetworkPictureTest, TheProfilePictureIsFetchedWithTheBearerTokenAlone)
{
    serve("/profile/profilepicture", 200, png());
    ProfileNetworkPicture profile;
    profile.setAddress(address(QStringLiteral("/profile/profilepicture")));
    ASSERT_TRUE(testsupport::waitFor([&] { return !profile.loading(); }));
    EXPECT_TRUE(profile.ready());
    const auto requests = requestsOf("/profile/profilepicture");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer jeton");
    EXPECT_FALSE(requests[0].header("X-Key").has_value());
}

// Without a sign-in nothing is asked.
TEST_F(NetworkPictureTest, NothingIsAskedWithoutASignIn)
{
    appConstants().setToken({});
    NetworkPicture picture;
    picture.setAddress(address(QStringLiteral("/questions/images/any.png")));
    EXPECT_FALSE(picture.loading());
    EXPECT_EQ(picture.status(), CoveringPicture::Null);
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_TRUE(requestsOf("/questions/images/any.png").empty());
}

// The picture covers its box at every size, from a picture far larger or smaller than the box:
// scaled to fill it, centred, what passes cut off (the red edges of a wide picture in a square
// box), with its corners rounded off and transparent (the ground shows there).
TEST_F(NetworkPictureTest, ThePictureCoversItsBoxAtEverySizeWithTransparentCorners)
{
    serve("/questions/images/large.png", 200, png(landscape({1600, 800})));
    serve("/questions/images/small.png", 200, png(landscape({40, 20})));
    for (const char *path : {"/questions/images/large.png", "/questions/images/small.png"}) {
        SCOPED_TRACE(path);
        NetworkPicture picture;
        picture.setRadius(8);
        picture.setAddress(address(QString::fromLatin1(path)));
        ASSERT_TRUE(testsupport::waitFor([&] { return !picture.loading(); }));
        ASSERT_TRUE(picture.ready());
        // Growing and shrinking as a window's resize does, and back to an earlier size.
        for (const int side : {40, 200, 60, 30, 400, 40}) {
            SCOPED_TRACE(side);
            const QImage image = drawn(picture, QSizeF(side, side));
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
                EXPECT_EQ(image.pixelColor(corner), Stage::ground) << corner.x() << "," << corner.y();
            for (const QPoint inside :
                 {QPoint(side / 2, side / 2), QPoint(1, side / 2), QPoint(side - 2, side / 2), QPoint(side / 2, 1)}) {
                const QColor colour = image.pixelColor(inside);
                EXPECT_LT(colour.blue(), 10) << inside.x() << "," << inside.y();
                EXPECT_GT(colour.green(), 200) << inside.x() << "," << inside.y();
                EXPECT_LT(colour.red(), 60) << inside.x() << "," << inside.y();
            }
        }
    }
}

// A late answer changes nothing: neither on an item that asked for another address since, nor
// on an item that is gone.
TEST_F(NetworkPictureTest, ALateAnswerChangesNothing)
{
    serve("/questions/images/late.png", 200, png(landscape().mirrored()),
          std::chrono::minutes(10));  // answered when the faults are cleared
    serve("/questions/images/now.png", 200, png());
    const QString late = address(QStringLiteral("/questions/images/late.png"));
    const QString now = address(QStringLiteral("/questions/images/now.png"));
    const auto asked = [this](const std::string &path) { return [this, path] { return !requestsOf(path).empty(); }; };

    NetworkPicture picture;
    picture.setAddress(late);
    ASSERT_TRUE(testsupport::waitFor(asked("/questions/images/late.png")));
    picture.setAddress(now);
    ASSERT_TRUE(testsupport::waitFor([&] { return !picture.loading(); }));
    EXPECT_TRUE(picture.ready());

    auto gone = std::make_unique<NetworkPicture>();
    gone->setAddress(late);
    gone.reset();

    int changes = 0;
    QObject::connect(&picture, &CoveringPicture::statusChanged, &picture, [&changes] { ++changes; });
    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitForAnswers());
    testsupport::drainEvents();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(picture.ready());
    EXPECT_FALSE(picture.loading());
}

// When the cache changes, the picture is asked again and the last one stays on screen meanwhile.
TEST_F(NetworkPictureTest, APictureAskedAgainStaysOnScreenUntilTheNewOneIsIn)
{
    NetworkPicture picture;
    ASSERT_NO_FATAL_FAILURE(show(picture, "/questions/images/kept.png"));

    // The reload goes to the back-end, which answers when the test lets it: read from the disk,
    // it could end before the test looks.
    ASSERT_TRUE(QFile::remove(NetworkImageCache::filePath(picture.address())));
    serve("/questions/images/kept.png", 200, png(), std::chrono::minutes(10));  // answered when the faults are cleared
    locator().get<NetworkImageCache>()->clearMemoryCache();
    EXPECT_TRUE(picture.loading());
    EXPECT_TRUE(picture.ready());
    EXPECT_EQ(picture.status(), CoveringPicture::Ready);
    EXPECT_EQ(drawn(picture, {30, 30}).pixelColor(15, 15), QColor(Qt::green));
    ASSERT_TRUE(testsupport::waitFor([] { return requestsOf("/questions/images/kept.png").size() == 2; }));
    EXPECT_TRUE(picture.loading());
    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitFor([&] { return !picture.loading(); }));
    EXPECT_TRUE(picture.ready());
}

// A picture replaced on the back-end (its address evicted, as after an upload) leaves the screen
// at once: the view shows its placeholder until the new picture is in, and then the new one.
TEST_F(NetworkPictureTest, AnEvictedPictureGivesWayToThePlaceholderUntilTheNewOneIsIn)
{
    ProfileNetworkPicture picture;
    ASSERT_NO_FATAL_FAILURE(show(picture, "/profile/profilepicture"));

    QImage replacement(40, 20, QImage::Format_RGB32);
    replacement.fill(Qt::blue);
    serve("/profile/profilepicture", 200, png(replacement), std::chrono::minutes(10));
    auto *cache = locator().get<NetworkImageCache>();
    bool evicted = false;
    QObject::connect(cache, &NetworkImageCache::revisionChanged, &picture, [&evicted] { evicted = true; });
    (void)cache->evict(picture.address());
    EXPECT_FALSE(picture.ready());
    EXPECT_TRUE(picture.loading());
    EXPECT_EQ(picture.status(), CoveringPicture::Loading);
    EXPECT_EQ(drawn(picture, {30, 30}).pixelColor(15, 15), Stage::ground);
    // Still so once the old file is gone and the new picture is asked for.
    ASSERT_TRUE(testsupport::waitFor([&] { return evicted && requestsOf("/profile/profilepicture").size() == 2; }));
    EXPECT_FALSE(picture.ready());
    EXPECT_TRUE(picture.loading());

    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitFor([&] { return !picture.loading(); }));
    EXPECT_TRUE(picture.ready());
    EXPECT_EQ(drawn(picture, {30, 30}).pixelColor(15, 15), QColor(Qt::blue));
}

// A picture that one view could not have is shown as soon as another view of its address brings
// it into the cache, from memory, without a fetch of its own: the profile page's picture, after
// the editing screen fetched it.
TEST_F(NetworkPictureTest, APictureThatCouldNotBeHadComesOnceAnotherViewBringsItIn)
{
    serve("/profile/profilepicture", 503, R"({"errorKey":"unavailable"})");
    ProfileNetworkPicture failed;
    failed.setAddress(address(QStringLiteral("/profile/profilepicture")));
    ASSERT_TRUE(testsupport::waitFor([&] { return !failed.loading(); }));
    ASSERT_FALSE(failed.ready());

    serve("/profile/profilepicture", 200, png());
    ProfileNetworkPicture other;
    other.setAddress(failed.address());
    ASSERT_TRUE(testsupport::waitFor([&] { return !other.loading(); }));
    ASSERT_TRUE(other.ready());
    ASSERT_TRUE(testsupport::waitFor([&] { return failed.ready() && !failed.loading(); }));
    EXPECT_EQ(drawn(failed, {30, 30}).pixelColor(15, 15), QColor(Qt::green));
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_EQ(requestsOf("/profile/profilepicture").size(), 2u);
}

// A resize does not draw the picture again at every step: the scene graph scales the drawing
// it has (its rounded corners grow with it), and once the size holds the picture is drawn again
// for the new box, off the GUI thread, with the corners of the radius asked.
TEST_F(NetworkPictureTest, AResizeScalesTheDrawingUntilTheSizeHoldsThenDrawsItAgain)
{
    NetworkPicture picture;
    picture.setRadius(20);
    ASSERT_NO_FATAL_FAILURE(show(picture, "/questions/images/resized.png", landscape({1600, 800})));
    Stage stage(picture);
    stage.resize({100, 100});
    ASSERT_TRUE(testsupport::waitFor([&] { return picture.drawnForBox(); }));
    // Inside the rounding of 20, near the corner; the corner itself shows the ground.
    const QPoint nearCorner(8, 8);
    QImage image = stage.grab();
    EXPECT_EQ(image.pixelColor(nearCorner), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 0), Stage::ground);

    for (const int side : {120, 160, 200}) {
        SCOPED_TRACE(side);
        stage.resize(QSizeF(side, side));
        EXPECT_FALSE(picture.drawnForBox());
        image = stage.grab();
        ASSERT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(image.pixelColor(side / 2, side / 2), QColor(Qt::green));
    }
    // The drawing of 100 scaled twice over: its rounding of 40 leaves the point outside.
    EXPECT_GT(image.pixelColor(nearCorner).blue(), 128);
    ASSERT_TRUE(testsupport::waitFor([&] { return picture.drawnForBox(); }));
    image = stage.grab();
    EXPECT_EQ(image.pixelColor(nearCorner), QColor(Qt::green));
    for (const QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(199, 199)})
        EXPECT_EQ(image.pixelColor(corner), Stage::ground) << corner.x() << "," << corner.y();
}

}  // namespace
