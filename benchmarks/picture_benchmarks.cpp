// The profile picture's box resized step by step, as a window resize on the editing screen
// resizes it (the sizes follow the window's), against a plain Image of the same photo in the
// same box: the CPU the whole process spends per step to the frame that shows it, the two taking
// turns so that both meet the same load. The picture's run ends once it is drawn again for the
// last box (after the resize has settled, on a worker thread), which its CPU includes. The `ratio_to_plain_image` counter says how many times
// the plain Image's cost the picture costs. The photo is a 1,600 x 1,200 JPEG served by the
// local back-end, as an upload from a phone's camera would leave it.
#include "backend/http/fault.h"
#include "backend/local_backend.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/platform/app_lifecycle.h"
#include "core/utils/app_paths.h"
#include "root_view.h"
#include "support/quick/app_quick_test_setup.h"
#include "support/quick/app_test_backend.h"
#include "support/test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)

namespace {

QQmlEngine *engine = nullptr;
QQuickWindow *plainWindow = nullptr;
QQuickWindow *pictureWindow = nullptr;
QQuickItem *profilePicture = nullptr;

// A resize's steps: the box from 100 to 180 points and back, 2 points a step.
constexpr int firstSide = 100;
constexpr int lastSide = 180;
constexpr int sideStep = 2;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QQuickWindow *createWindow(const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/picture_benchmarks.qml")));
    auto *window = qobject_cast<QQuickWindow *>(component.createWithInitialProperties(properties));
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the window was not shown");
    return window;
}

void waitFor(const std::function<bool()> &condition, const char *what)
{
    if (!QTest::qWaitFor(condition, testsupport::benchmarkStepLimitMs()))
        qFatal("the picture did not get there: %s", what);
}

// The CPU seconds one resize's steps cost the window, each step to its frame, until `settled`.
double resize(QQuickWindow *window, const std::function<bool()> &settled = {})
{
    const double start = processCpuSeconds();
    const auto step = [window](int side) {
        window->setProperty("side", side);
        rootview::waitForFrame(window);
    };
    for (int side = firstSide; side <= lastSide; side += sideStep)
        step(side);
    for (int side = lastSide - sideStep; side >= firstSide; side -= sideStep)
        step(side);
    if (settled) {
        waitFor(settled, "the picture drawn for its last box");
        rootview::waitForFrame(window);
    }
    return processCpuSeconds() - start;
}

void BM_ResizeProfilePictureAgainstPlainImage(benchmark::State &state)
{
    double plain = 0;
    double picture = 0;
    int steps = 0;
    for (auto _ : state) {
        plain += resize(plainWindow);
        picture += resize(pictureWindow, [] { return profilePicture->property("drawnForBox").toBool(); });
        steps += 2 * (lastSide - firstSide) / sideStep + 1;
    }
    state.counters["plain_image_ms_per_step"] = plain * 1000 / steps;
    state.counters["picture_ms_per_step"] = picture * 1000 / steps;
    state.counters["ratio_to_plain_image"] = picture / plain;
}
BENCHMARK(BM_ResizeProfilePictureAgainstPlainImage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    rootview::drawOnTheGuiThread();
    QGuiApplication app(argc, argv);
    AppQuickTestSetup setup;
    setup.applicationAvailable();
    testsupport::resetAppConstants(AppQuickTestSetup::backend().baseUrl());
    AppLifecycle::instance()->setFollowsApplication(false);
    AppTestBackend::create(nullptr, nullptr)->signIn(QString::fromLatin1(sample::demoEmail));
    const QByteArray photo = questiontools::samplePhoto(1600, 1200, 7);
    Fault served;
    served.status = 200;
    served.body = photo.toStdString();
    served.contentType = "image/jpeg";
    AppQuickTestSetup::backend().setFault("GET", "/profile/profilepicture", served);
    const QString file = AppPaths::privateTempDir() + QStringLiteral("/portrait.jpg");
    QFile written(file);
    if (!written.open(QIODevice::WriteOnly) || written.write(photo) != photo.size())
        qFatal("the photo could not be written");
    written.close();

    QQmlEngine qmlEngine;
    engine = &qmlEngine;
    setup.qmlEngineAvailable(&qmlEngine);
    plainWindow = createWindow(R"(
import QtQuick
import QtQuick.Window
Window {
    id: window
    property int side: 100
    property url file
    width: 240; height: 240; color: "white"
    Image {
        objectName: "picture"
        width: window.side; height: window.side
        fillMode: Image.PreserveAspectCrop
        source: window.file
    }
}
)",
                               {{QStringLiteral("file"), QUrl::fromLocalFile(file)}});
    pictureWindow = createWindow(R"(
import QtQuick
import QtQuick.Window
import Kavro.Features.MyProfile
Window {
    id: window
    property int side: 100
    property string address
    width: 240; height: 240; color: "white"
    ProfilePicture {
        width: window.side; height: window.side
        address: window.address
    }
}
)",
                                 {{QStringLiteral("address"),
                                   appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=false")}});
    QQuickItem *image = plainWindow->findChild<QQuickItem *>(QStringLiteral("picture"));
    waitFor([image] { return image && image->property("status").toInt() == 1; }, "the plain image");
    profilePicture = pictureWindow->findChild<QQuickItem *>(QStringLiteral("profilePicture"));
    waitFor([] { return profilePicture && profilePicture->property("ready").toBool(); }, "the profile picture");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete pictureWindow;
    delete plainWindow;
    setup.cleanupTestCase();
    return 0;
}
