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
#include <QPointer>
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
#include <string>
#include <utility>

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

// Opens the keyword search showing 500 result cards (the bank's questions under new ids).
SearchByKeywordController *openSearchWith500Cards()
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
    QList<QuestionModel> results;
    const QList<QuestionModel> found = controller->questions()->records();
    for (int i = 0; results.size() < 500; ++i) {
        QJsonObject json = QJsonDocument::fromJson(found.at(i % found.size()).toJson()).object();
        json.insert(QStringLiteral("id"), 900000 + i);
        results.append(QuestionModel::fromJson(json));
    }
    controller->questions()->reset(results);
    waitFor([&] { return controller->questions()->count() == 500; }, "500 cards");
    return controller;
}

void BM_IdleSearchWith500ResultCards(benchmark::State &state)
{
    openSearchWith500Cards();
    measure(state, rootView);
    locator().get<NavigationService>()->popUntilFirst();
}
BENCHMARK(BM_IdleSearchWith500ResultCards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The cards' shadow against what stood in its place before: under each card of the list, beside
// its own shadow, one plain rectangle of the card's shape at 60 % (the baseline) and six rings
// growing 2 apart at falling opacities; one of the three shows. Every card made while the list
// scrolls gets all three, whichever shows, so that the arms differ only by what they draw.
class ShadowArms : public QObject
{
public:
    enum Arm { Own, PlainRectangle, Rings };

    explicit ShadowArms(QQuickItem *list)
        : m_content(list->property("contentItem").value<QQuickItem *>()), m_component(engine)
    {
        m_component.setData(R"(
import QtQuick
Item {
    property Item shadow
    property int arm: 0
    // The card goes before its stand-in when the list drops it.
    x: shadow ? shadow.x : 0; y: shadow ? shadow.y : 0
    width: shadow ? shadow.width : 0; height: shadow ? shadow.height : 0
    Rectangle {
        visible: parent.arm === 1
        x: 3; width: parent.width; height: parent.height; radius: 8; color: "#CFDBE7"; opacity: 0.6
    }
    Item {
        visible: parent.arm === 2
        x: 3; width: parent.width; height: parent.height
        Repeater {
            model: [{ spread: 1, alpha: 0.215 }, { spread: 3, alpha: 0.16 }, { spread: 5, alpha: 0.111 },
                    { spread: 7, alpha: 0.072 }, { spread: 9, alpha: 0.042 }, { spread: 11, alpha: 0.022 }]
            Rectangle {
                required property var modelData
                x: -modelData.spread; y: -modelData.spread
                width: (parent ? parent.width : 0) + 2 * modelData.spread
                height: (parent ? parent.height : 0) + 2 * modelData.spread
                radius: 8 + modelData.spread; color: "#CFDBE7"; opacity: modelData.alpha
            }
        }
    }
}
)",
                            QUrl());
        if (!m_component.isReady())
            qFatal("%s", qPrintable(m_component.errorString()));
        // Cards are made as the list moves: each frame gives the new ones their stand-ins.
        connect(rootView, &QQuickWindow::afterAnimating, this, &ShadowArms::equip);
        equip();
    }

    void show(Arm arm)
    {
        m_arm = arm;
        for (const auto &[shadow, standIn] : std::as_const(m_cards)) {
            if (shadow && standIn) {
                shadow->setVisible(arm == Own);
                standIn->setProperty("arm", int(arm));
            }
        }
        rootview::waitForFrame(rootView);
    }

private:
    void equip()
    {
        const QList<QQuickItem *> cards = m_content->childItems();
        for (QQuickItem *card : cards) {
            if (card->property("shadowArms").isValid())
                continue;
            auto *shadow = card->findChild<QQuickItem *>(QStringLiteral("cardShadow"));
            if (!shadow)
                continue;
            card->setProperty("shadowArms", true);
            auto *standIn = qobject_cast<QQuickItem *>(m_component.createWithInitialProperties(
                {{QStringLiteral("shadow"), QVariant::fromValue(shadow)}, {QStringLiteral("arm"), int(m_arm)}}));
            standIn->setParent(shadow->parentItem());
            standIn->setParentItem(shadow->parentItem());
            standIn->stackBefore(shadow);
            shadow->setVisible(m_arm == Own);
            m_cards.append(std::make_pair(QPointer<QQuickItem>(shadow), QPointer<QQuickItem>(standIn)));
        }
    }

    QQuickItem *m_content;
    QQmlComponent m_component;
    Arm m_arm = Own;
    QList<std::pair<QPointer<QQuickItem>, QPointer<QQuickItem>>> m_cards;
};

// The search with 500 cards, its list and the shadows' arms.
struct ShadowedSearch
{
    QQuickItem *list = nullptr;
    std::unique_ptr<ShadowArms> arms;

    ShadowedSearch()
    {
        openSearchWith500Cards();
        list = currentPage()->findChild<QQuickItem *>(QStringLiteral("resultsList"));
        if (!list)
            qFatal("no result list");
        arms = std::make_unique<ShadowArms>(list);
    }
    ~ShadowedSearch()
    {
        arms.reset();
        locator().get<NavigationService>()->popUntilFirst();
    }

    // Scrolls from the top down by `frames` steps of 24, a frame each: the CPU per frame.
    double scroll(int frames)
    {
        list->setProperty("contentY", list->property("originY"));
        rootview::waitForFrame(rootView);
        const double cpu = processCpuSeconds();
        for (int i = 0; i < frames; ++i) {
            list->setProperty("contentY", list->property("contentY").toReal() + 24);
            rootview::waitForFrame(rootView);
        }
        return (processCpuSeconds() - cpu) / frames;
    }
};

// Each iteration measures the three arms in turn; the ratios are of the sums.
void reportArms(benchmark::State &state, const double (&sums)[3], const char *unit)
{
    const double n = double(state.iterations());
    state.counters[std::string("own_") + unit] = sums[ShadowArms::Own] * 1000 / n;
    state.counters[std::string("plain_rectangle_") + unit] = sums[ShadowArms::PlainRectangle] * 1000 / n;
    state.counters[std::string("rings_") + unit] = sums[ShadowArms::Rings] * 1000 / n;
    state.counters["ratio_to_plain_rectangle"] = sums[ShadowArms::Own] / sums[ShadowArms::PlainRectangle];
    state.counters["rings_ratio_to_plain_rectangle"] = sums[ShadowArms::Rings] / sums[ShadowArms::PlainRectangle];
}

constexpr ShadowArms::Arm arms[] = {ShadowArms::Own, ShadowArms::PlainRectangle, ShadowArms::Rings};

void BM_IdleSearchWith500CardsShadowAgainstPlainRectangle(benchmark::State &state)
{
    ShadowedSearch search;
    QTest::qWait(1000);
    double sums[3] = {};
    double frames[3] = {};
    for (auto _ : state) {
        for (const ShadowArms::Arm arm : arms) {
            search.arms->show(arm);
            // What the change of shadows sets going settles first.
            QTest::qWait(1000);
            const Idle idle = idleFor(rootView);
            sums[arm] += idle.cpuPerSecond;
            frames[arm] += idle.framesPerSecond;
        }
        state.SetIterationTime(3.0 * (idleMilliseconds + 1000) / 1000);
    }
    reportArms(state, sums, "cpu_ms_per_s");
    state.counters["own_frames_per_s"] = frames[ShadowArms::Own] / double(state.iterations());
    state.counters["plain_rectangle_frames_per_s"] = frames[ShadowArms::PlainRectangle] / double(state.iterations());
}
BENCHMARK(BM_IdleSearchWith500CardsShadowAgainstPlainRectangle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ScrollSearchWith500CardsShadowAgainstPlainRectangle(benchmark::State &state)
{
    ShadowedSearch search;
    constexpr int frames = 80;
    // Once down the way first, so that every arm finds the same cards' types loaded.
    for (const ShadowArms::Arm arm : arms) {
        search.arms->show(arm);
        search.scroll(frames);
    }
    double sums[3] = {};
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        for (const ShadowArms::Arm arm : arms) {
            search.arms->show(arm);
            sums[arm] += search.scroll(frames);
        }
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    }
    reportArms(state, sums, "cpu_ms_per_frame");
}
BENCHMARK(BM_ScrollSearchWith500CardsShadowAgainstPlainRectangle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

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
