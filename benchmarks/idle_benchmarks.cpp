// What screens left alone cost: the CPU the whole process spends per second of wall time while
// the real root view (1,280 x 800) sits idle on a session player page, on a keyword search
// showing 500 result cards, and on the notes scrolled down with a further page still on its way
// (its loader row below, out of view), next to a bare window whose only change is a clock label
// set once a second, measured in the same run, taking turns with the screens (each screen's
// ratio is to the bare window's latest figure). An idle screen that draws nothing new should cost about what
// that window costs; the `ratio_to_bare_window` counter says how many times it does.
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "support/bank_questions.h"
#include "core/constants/app_constants.h"
#include "core/models/question_model.h"
#include "core/models/record_list_model.h"
#include "core/navigation/navigation_service.h"
#include "core/platform/app_lifecycle.h"
#include "core/service_locator/locator.h"
#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"
#include "root_view.h"
#include "support/quick/app_quick_test_setup.h"
#include "support/quick/app_test_backend.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)

namespace {

QQmlEngine *engine = nullptr;
QQuickWindow *rootView = nullptr;
qint64 sessionId = 0;
// The bare window's CPU per second, as last measured.
double bareWindowCpu = 0;

// How long each measurement lets the screen sit.
constexpr int idleMilliseconds = 3000;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Idle
{
    double cpuPerSecond = 0;
    double framesPerSecond = 0;
};

// Lets the event loop run for a while: the process CPU seconds spent per wall second, and the
// frames the window drew per second.
Idle idleFor(QQuickWindow *window)
{
    int frames = 0;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QElapsedTimer wall;
    wall.start();
    const double cpu = processCpuSeconds();
    QTest::qWait(idleMilliseconds);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    QObject::disconnect(connection);
    return {(processCpuSeconds() - cpu) / seconds, frames / seconds};
}

// Waits a settling second (pending loads, entrance animations), then measures each iteration;
// the bare window's figure is the baseline of the screens measured after it.
void measure(benchmark::State &state, QQuickWindow *window, bool isBaseline = false)
{
    QTest::qWait(1000);
    double total = 0;
    double frames = 0;
    for (auto _ : state) {
        const Idle idle = idleFor(window);
        state.SetIterationTime(double(idleMilliseconds) / 1000);
        total += idle.cpuPerSecond;
        frames += idle.framesPerSecond;
    }
    const double perSecond = total / double(state.iterations());
    state.counters["cpu_ms_per_s"] = perSecond * 1000;
    state.counters["frames_per_s"] = frames / double(state.iterations());
    if (isBaseline)
        bareWindowCpu = perSecond;
    else if (bareWindowCpu > 0)
        state.counters["ratio_to_bare_window"] = perSecond / bareWindowCpu;
}

void waitFor(const std::function<bool()> &condition, const char *what)
{
    if (!QTest::qWaitFor(condition, testsupport::benchmarkStepLimitMs()))
        qFatal("the screen did not get there: %s", what);
    rootview::waitForFrame(rootView);
}

QQuickItem *currentPage()
{
    return rootview::currentPage(rootView);
}

QObject *pageProperty(const char *name)
{
    QQuickItem *page = currentPage();
    return page ? page->property(name).value<QObject *>() : nullptr;
}

void BM_IdleBareWindowWithASecondClock(benchmark::State &state)
{
    rootView->hide();
    QQmlComponent component(engine);
    component.setData(R"(
import QtQuick
import QtQuick.Window
Window {
    width: 1280; height: 800; visible: true; color: "white"
    Text {
        id: clock
        anchors.centerIn: parent
        font.pixelSize: 24
        text: new Date().toLocaleTimeString()
    }
    Timer { interval: 1000; repeat: true; running: true; onTriggered: clock.text = new Date().toLocaleTimeString() }
}
)",
                      QUrl());
    std::unique_ptr<QObject> window(component.create());
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    auto *bare = qobject_cast<QQuickWindow *>(window.get());
    (void)QTest::qWaitForWindowExposed(bare);
    measure(state, bare, true);
    window.reset();
    rootView->show();
    (void)QTest::qWaitForWindowExposed(rootView);
}
BENCHMARK(BM_IdleBareWindowWithASecondClock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdlePlayerPage(benchmark::State &state)
{
    locator().get<NavigationService>()->pushNamedAndRemoveUntilFirst(QStringLiteral("newSessionStarted"),
                                                                     {{QStringLiteral("sessionId"), sessionId},
                                                                      {QStringLiteral("isResume"), false},
                                                                      {QStringLiteral("lastPage"), 0},
                                                                      {QStringLiteral("isLastQuestionAnswered"),
                                                                       false}});
    waitFor(
        [] {
            QObject *player = pageProperty("viewState");
            return player && player->property("showPages").toBool();
        },
        "the player's first page");
    // The clock of the page changes once a second, as the bare window's label does.
    measure(state, rootView);
    locator().get<NavigationService>()->popUntilFirst();
}
BENCHMARK(BM_IdlePlayerPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdleSearchWith500ResultCards(benchmark::State &state)
{
    NavigationService *navigation = locator().get<NavigationService>();
    navigation->pushNamed(QStringLiteral("searchByKeyword"));
    waitFor([] { return pageProperty("viewState") != nullptr; }, "the search screen");
    QObject *search = pageProperty("viewState");
    auto *controller = qobject_cast<SearchByKeywordController *>(pageProperty("controller"));
    QMetaObject::invokeMethod(search, "submitted", Q_ARG(QString, QStringLiteral("insuffisance")));
    waitFor(
        [&] {
            return !controller->isKeywordTooShort() && !controller->isBusy() && controller->questions()->count() > 0;
        },
        "the search's results");
    // 500 results: the bank's questions under new ids.
    QList<QuestionModel> results;
    const QList<QuestionModel> found = controller->questions()->records();
    for (int i = 0; results.size() < 500; ++i) {
        QJsonObject json = QJsonDocument::fromJson(found.at(i % found.size()).toJson()).object();
        json.insert(QStringLiteral("id"), 900000 + i);
        results.append(QuestionModel::fromJson(json));
    }
    controller->questions()->reset(results);
    waitFor([&] { return controller->questions()->count() == 500; }, "500 cards");
    measure(state, rootView);
    navigation->popUntilFirst();
}
BENCHMARK(BM_IdleSearchWith500ResultCards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Taken again right before the notes, so that their ratio is to a figure of the same minute.
BENCHMARK(BM_IdleBareWindowWithASecondClock)
    ->Name("BM_IdleBareWindowWithASecondClock/again")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_IdleNotesScrolledDownWithAPagePending(benchmark::State &state)
{
    NavigationService *navigation = locator().get<NavigationService>();
    AppTestBackend *backend = AppTestBackend::create(nullptr, nullptr);
    // The pending page stays pending through the whole measurement: a call that ran out of time
    // would end it, and the snack bar that says so would be drawn in the middle of it.
    const int callDelay = appConstants().networkCallDelay();
    appConstants().setNetworkCallDelay(600);
    backend->holdAnswers(QStringLiteral("GET"), QStringLiteral("/questions/hasnote"));
    navigation->pushNamed(QStringLiteral("myNotes"));
    waitFor([] { return pageProperty("viewState") != nullptr; }, "the notes screen");
    // The first page comes; the next ones wait.
    backend->releaseAnswers();
    auto *list = currentPage()->findChild<QQuickItem *>(QStringLiteral("questionsList"));
    waitFor([list] { return list && list->property("count").toInt() == 10; }, "the first page of notes");
    backend->holdAnswers(QStringLiteral("GET"), QStringLiteral("/questions/hasnote"));
    // Down to the end, where the next page is asked and the loader row shows, then a few steps
    // back up, the loader row out of view.
    list->setProperty("contentY", list->property("originY").toReal() + 200);
    QTest::qWait(100);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QObject *viewState = pageProperty("viewState");
    waitFor([viewState] { return viewState->property("loaderRowShown").toBool(); }, "the loader row");
    list->setProperty("contentY", list->property("contentY").toReal() - 600);
    measure(state, rootView);
    backend->releaseAnswers();
    appConstants().setNetworkCallDelay(callDelay);
    navigation->popUntilFirst();
}
BENCHMARK(BM_IdleNotesScrolledDownWithAPagePending)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QGuiApplication app(argc, argv);
    AppQuickTestSetup setup;
    setup.applicationAvailable();
    AppLifecycle::instance()->setFollowsApplication(false);
    AppTestBackend::create(nullptr, nullptr)->signIn(QString::fromLatin1(sample::demoEmail));
    // A session whose first page shows a question with pictures (their names and thumbnails
    // load, then nothing moves).
    QList<qint64> ids;
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        if (!q.isCasClinique() && ids.size() < 20 && (!ids.isEmpty() || q.id % 4 == 0))
            ids.append(q.id);
    }
    for (const qint64 id : testsupport::cardQuestionIds(25))
        sessionroutes::setNote(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), id,
                               QStringLiteral("Note %1").arg(id));
    sessionId = sessionroutes::createSession(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), ids,
                                             QStringLiteral("Classique"));

    QQmlEngine qmlEngine;
    engine = &qmlEngine;
    setup.qmlEngineAvailable(&qmlEngine);
    rootView = rootview::open(qmlEngine);
    locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("home"));
    waitFor([] { return locator().get<NavigationService>()->currentRouteName() == QStringLiteral("home"); }, "home");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    delete rootView;
    setup.cleanupTestCase();
    return 0;
}
