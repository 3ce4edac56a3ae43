// The session player on the real root view with a session of 1,000 questions served by the
// in-process local back-end: opening the player to its first page, a page change, and opening
// the questions drawer on page 900. The resident memory with the session open is reported next
// to that of the same window on the hub.
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "core/navigation/navigation_service.h"
#include "core/platform/app_lifecycle.h"
#include "core/service_locator/locator.h"
#include "root_view.h"
#include "support/quick/app_quick_test_setup.h"
#include "support/quick/app_test_backend.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <benchmark/benchmark.h>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)

namespace {

QQuickWindow *window = nullptr;
qint64 sessionId = 0;

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    }
    return 0;
}

QQuickItem *currentPage()
{
    return rootview::currentPage(window);
}

QObject *viewState()
{
    QQuickItem *page = currentPage();
    return page ? page->property("viewState").value<QObject *>() : nullptr;
}

// Runs the event loop until the condition holds and a frame was drawn after it.
void waitFor(const std::function<bool()> &condition)
{
    if (!QTest::qWaitFor(condition, 60000)) {
        QObject *state = viewState();
        qFatal("the player did not get there (route %s, loading %d, pages %d, error %s)",
               qPrintable(locator().get<NavigationService>()->currentRouteName()),
               state ? state->property("isLoading").toBool() : -1, state ? state->property("showPages").toBool() : -1,
               state ? qPrintable(state->property("errorMessage").toString()) : "");
    }
    rootview::waitForFrame(window);
}

void openPlayer()
{
    locator().get<NavigationService>()->pushNamedAndRemoveUntilFirst(
        QStringLiteral("newSessionStarted"),
        {{QStringLiteral("sessionId"), sessionId}, {QStringLiteral("isResume"), false},
         {QStringLiteral("lastPage"), 0}, {QStringLiteral("isLastQuestionAnswered"), false}});
    waitFor([] {
        QObject *state = viewState();
        QQuickItem *pages = currentPage() ? currentPage()->findChild<QQuickItem *>(QStringLiteral("pages")) : nullptr;
        return state && state->property("showPages").toBool() && pages && pages->property("currentIndex").toInt() == 0
               && pages->property("placed").toBool();
    });
}

void backToHub()
{
    locator().get<NavigationService>()->popUntilFirst();
    waitFor([] { return locator().get<NavigationService>()->currentRouteName() == QStringLiteral("home") && !viewState(); });
}

void BM_OpenPlayerToFirstPage1000Questions(benchmark::State &state)
{
    backToHub();
    const double hub = residentMegabytes();
    for (auto _ : state) {
        openPlayer();
        state.PauseTiming();
        state.counters["rss_session_MB"] = residentMegabytes();
        if (auto *pages = currentPage()->findChild<QQuickItem *>(QStringLiteral("pages")))
            state.counters["pages_built"] = pages->property("contentItem").value<QQuickItem *>()->childItems().size();
        backToHub();
        state.ResumeTiming();
    }
    state.counters["rss_hub_MB"] = hub;
}
BENCHMARK(BM_OpenPlayerToFirstPage1000Questions)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PageChange1000Questions(benchmark::State &state)
{
    openPlayer();
    QObject *player = viewState();
    bool forward = true;
    for (auto _ : state) {
        const int target = player->property("currentPage").toInt() + (forward ? 1 : -1);
        QMetaObject::invokeMethod(player, forward ? "next" : "previous");
        waitFor([&] { return player->property("currentPage").toInt() == target; });
        forward = !forward;
    }
    backToHub();
}
BENCHMARK(BM_PageChange1000Questions)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenDrawerOnPage900(benchmark::State &state)
{
    openPlayer();
    QObject *player = viewState();
    QMetaObject::invokeMethod(player, "jumpToPage", Q_ARG(int, 899));
    waitFor([&] { return player->property("currentPage").toInt() == 899; });
    auto *drawer = currentPage()->property("drawer").value<QObject *>();
    for (auto _ : state) {
        QMetaObject::invokeMethod(currentPage(), "openDrawer");
        waitFor([&] { return drawer->property("opened").toBool(); });
        state.PauseTiming();
        QMetaObject::invokeMethod(drawer, "close");
        (void)QTest::qWaitFor([&] { return !drawer->property("visible").toBool(); }, 5000);
        state.ResumeTiming();
    }
    backToHub();
}
BENCHMARK(BM_OpenDrawerOnPage900)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QGuiApplication app(argc, argv);
    AppQuickTestSetup setup;
    setup.applicationAvailable();
    AppLifecycle::instance()->setFollowsApplication(false);
    AppTestBackend::create(nullptr, nullptr)->signIn(QString::fromLatin1(sample::demoEmail));
    QList<qint64> ids;
    const QList<BankQuestion> &bank = QuestionBank::instance().questions;
    for (int i = 0; ids.size() < 1000; ++i) {
        const BankQuestion &q = bank.at(i % bank.size());
        if (!q.isCasClinique())
            ids.append(q.id);
    }
    sessionId = sessionroutes::createSession(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), ids,
                                             QStringLiteral("Classique"));

    QQmlEngine engine;
    setup.qmlEngineAvailable(&engine);
    window = rootview::open(engine);
    locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("home"));
    waitFor([] { return locator().get<NavigationService>()->currentRouteName() == QStringLiteral("home"); });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    delete window;
    setup.cleanupTestCase();
    return 0;
}
