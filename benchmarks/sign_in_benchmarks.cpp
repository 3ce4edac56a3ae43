// Sign-in as a user makes it, on the real root view with the system keychain store and the
// in-process local back-end: from the click on "Connexion" (fields already filled in) until the
// home screen has ended its start (application information, user data stored, topics joined)
// and drawn a frame of its hub. Between two runs the store is wiped and the login screen
// opened again, outside the timing.
#include "app/app_startup.h"
#include "app/setup_locator.h"
#include "backend/local_backend.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/network/tls_configuration.h"
#include "core/platform/app_lifecycle.h"
#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"
#include "root_view.h"
#include "support/backend_fixture.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <benchmark/benchmark.h>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)

namespace {

QQuickWindow *window = nullptr;
LocalBackend *theBackend = nullptr;

QQuickItem *currentPage()
{
    return rootview::currentPage(window);
}

QString route()
{
    return locator().get<NavigationService>()->currentRouteName();
}

// Runs the event loop until the condition holds and a frame was drawn after it.
void waitFor(const char *what, const std::function<bool()> &condition)
{
    if (!QTest::qWaitFor(condition, testsupport::benchmarkStepLimitMs())) {
        QObject *state = currentPage() ? currentPage()->property("viewState").value<QObject *>() : nullptr;
        QObject *error = state ? state->property("requestError").value<QObject *>() : nullptr;
        qFatal("sign-in benchmark: no %s (route %s, error \"%s\", requests %d)", what, qPrintable(route()),
               error ? qPrintable(error->property("errorText").toString()) : "", int(theBackend->requests().size()));
    }
    rootview::waitForFrame(window);
}

bool homeSettled()
{
    if (route() != QStringLiteral("home"))
        return false;
    QQuickItem *page = currentPage();
    auto *controller = page ? page->property("controller").value<QObject *>() : nullptr;
    return controller && !controller->property("isLoading").toBool()
           && page->findChild<QQuickItem *>(QStringLiteral("hub")) != nullptr;
}

// Signed out, on a login screen whose fields hold the demo account.
void openFilledLogin()
{
    QCoro::waitFor(locator().get<LocalStorageService>()->clearAllData());
    testsupport::resetAppConstants(theBackend->baseUrl());
    locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("login"));
    waitFor("login screen", [] {
        return route() == QStringLiteral("login") && !rootview::routeStack(window)->property("busy").toBool()
               && currentPage() && currentPage()->findChild<QQuickItem *>(QStringLiteral("loginButton"));
    });
    auto *state = currentPage()->property("viewState").value<QObject *>();
    state->property("email").value<QObject *>()->setProperty("text", QString::fromLatin1(sample::demoEmail));
    state->property("password").value<QObject *>()->setProperty("text", sample::password());
}

void BM_SignInToSettledHome(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        openFilledLogin();
        auto *button = currentPage()->findChild<QQuickItem *>(QStringLiteral("loginButton"));
        state.ResumeTiming();
        QMetaObject::invokeMethod(button, "clicked");  // what a click, a Space or an Enter on it does
        waitFor("settled home", homeSettled);
    }
}
BENCHMARK(BM_SignInToSettledHome)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    GuardedApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    testsupport::ScopedPrivateTempDir privateDir;
    LocalBackend localBackend(testsupport::backendOptions());
    localBackend.start();
    theBackend = &localBackend;
    (void)network::tlsConfiguration();  // as once the application's first frame is drawn
    prepareApplication();
    setupLocator();
    setupSharedControllers();
    registerRoutes();
    appConstants().setBaseURL(localBackend.baseUrl());
    AppLifecycle::instance()->setFollowsApplication(false);

    int exitCode = 0;
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        window = rootview::open(engine);

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("introScreen"));
        delete window;
    }
    locator().reset();
    return exitCode;
}
