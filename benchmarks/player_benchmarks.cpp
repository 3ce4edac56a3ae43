// The session player on the real root view with a session of 1,000 different questions served by
// the in-process local back-end, in a real window (run it on a display, Xvfb for instance): opening
// the player to its first page, a page change, and opening the questions drawer on page 900.
//
// Side by side in the same run, with the same window size and the same 400 ms move:
// - from a key press to the first frame that shows the pages moving, against a bare horizontal
//   list of as many plain cards;
// - the frames that took more than 16.7 ms of processor time to make during 50 page changes,
//   against the bare list (the time between frames is given too, but on a shared machine it
//   follows the other work more than the frames');
// - the resident memory after 200 page changes against after the first, and that of the hub
//   before the player opened and after it left (the local back-end serves from this process:
//   what its threads keep counts too);
// - opening the drawer on page 900 to its first frame, against a bare drawer of the same rows.
// The bare list and drawer lie over the root view in the same window, shown in turn with it.
// Frames are the window's own swaps; the scene graph runs on the GUI thread (the basic render
// loop), so that each swap can be matched with the scene it showed. Ratios are of medians.
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "core/navigation/navigation_service.h"
#include "core/network/network_image_cache.h"
#include "core/platform/app_lifecycle.h"
#include "core/service_locator/locator.h"
#include "root_view.h"
#include "support/bank_questions.h"
#include "support/quick/app_quick_test_setup.h"
#include "support/quick/app_test_backend.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringListModel>
#include <QTest>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)

namespace {

constexpr int questionCount = 1000;
// The sample bank holds some 290 questions outside clinical cases.
constexpr int bankCopies = 4;
constexpr double frameBudgetMs = 1000.0 / 60.0;

QQmlEngine *engine = nullptr;
QQuickWindow *window = nullptr;
// The bare list and drawer, over the root view's pages in the same window while they are
// measured.
QQuickItem *bare = nullptr;
qint64 sessionId = 0;
QStringList questionTexts;

// The resident memory once the QML garbage and the freed heap have been handed back.
double residentMegabytes()
{
    engine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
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

// The player's view state while the page shown is the player's (other screens have a view state
// too).
QObject *viewState()
{
    QQuickItem *page = currentPage();
    auto *state = page ? page->property("viewState").value<QObject *>() : nullptr;
    return state && state->inherits("NewSessionStartedViewState") ? state : nullptr;
}

QQuickItem *playerPages()
{
    QQuickItem *page = currentPage();
    return page ? page->findChild<QQuickItem *>(QStringLiteral("pages")) : nullptr;
}

QQuickItem *barePages()
{
    return bare->property("pages").value<QQuickItem *>();
}

// Runs the event loop until the condition holds and a frame was drawn after it.
void waitFor(const std::function<bool()> &condition, QQuickWindow *in = nullptr)
{
    if (!QTest::qWaitFor(condition, testsupport::benchmarkStepLimitMs())) {
        QObject *state = viewState();
        qFatal("the player did not get there (route %s, loading %d, pages %d, error %s)",
               qPrintable(locator().get<NavigationService>()->currentRouteName()),
               state ? state->property("isLoading").toBool() : -1, state ? state->property("showPages").toBool() : -1,
               state ? qPrintable(state->property("errorMessage").toString()) : "");
    }
    rootview::waitForFrame(in ? in : window);
}

// The list stands still on its current page.
bool settled(QQuickItem *pages)
{
    const auto *current = pages ? pages->property("currentItem").value<QQuickItem *>() : nullptr;
    return current && std::abs(pages->property("contentX").toReal() - current->x()) < 0.5
           && !pages->property("moving").toBool();
}

// Shows the bare list over the player (and hides the pages under it), or the player alone, and
// gives the keys to what is shown.
void showBare(bool shown)
{
    rootview::routeStack(window)->setVisible(!shown);
    bare->setVisible(shown);
    if (shown)
        barePages()->forceActiveFocus();
    else if (QQuickItem *page = currentPage())
        page->forceActiveFocus();
    rootview::waitForFrame(window);
}

void openPlayer(int page = 0)
{
    locator().get<NavigationService>()->pushNamedAndRemoveUntilFirst(QStringLiteral("newSessionStarted"),
                                                                     {{QStringLiteral("sessionId"), sessionId},
                                                                      {QStringLiteral("isResume"), false},
                                                                      {QStringLiteral("lastPage"), page},
                                                                      {QStringLiteral("isLastQuestionAnswered"),
                                                                       false}});
    waitFor([page] {
        QObject *state = viewState();
        QQuickItem *pages = playerPages();
        return state && state->property("showPages").toBool() && pages
               && pages->property("currentIndex").toInt() == page && pages->property("placed").toBool()
               && settled(pages) && !rootview::routeStack(window)->property("busy").toBool();
    });
}

void backToHub()
{
    locator().get<NavigationService>()->popUntilFirst();
    waitFor([] {
        return locator().get<NavigationService>()->currentRouteName() == QStringLiteral("home") && !viewState()
               && !rootview::routeStack(window)->property("busy").toBool();
    });
}

// A bare horizontal list of plain cards with the player's move, and a bare drawer of rows like
// the player's: what the player is measured against.
const char *const bareQml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: root

    // The question texts, one row each.
    property QtObject texts
    property int currentPage: 0
    readonly property alias drawer: drawer
    readonly property alias pages: pages

    anchors.fill: parent
    z: 1000
    visible: false
    color: "#F2F5F8"

    function openDrawer() { drawer.open() }

    ListView {
        id: pages

        objectName: "pages"
        anchors.fill: parent
        focus: true
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: width
        highlightMoveDuration: 400
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.texts
        Keys.onRightPressed: incrementCurrentIndex()
        Keys.onLeftPressed: decrementCurrentIndex()

        delegate: Item {
            id: card
            required property string display
            width: pages.width
            height: pages.height

            // The player's card frame: a readable width, centred.
            Rectangle {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 34, 960)
                radius: 16
                color: "white"
                border.color: "#D0DBE8"

                Column {
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10
                    Text { width: parent.width; wrapMode: Text.Wrap; font.pixelSize: 16; text: card.display }
                    Repeater {
                        model: 5
                        Text {
                            required property int index
                            width: parent.width
                            font.pixelSize: 15
                            text: String.fromCharCode(65 + index) + ". Proposition"
                        }
                    }
                }
            }
        }
    }

    Drawer {
        id: drawer

        objectName: "bareDrawer"
        edge: Qt.RightEdge
        interactive: false
        width: root.width / 2
        height: root.height
        padding: 0
        background: Rectangle { color: "white"; radius: 16 }
        onOpened: rows.positionViewAtIndex(root.currentPage, ListView.Beginning)

        ListView {
            id: rows

            objectName: "rows"
            anchors.fill: parent
            clip: true
            model: drawer.visible ? root.texts : null
            delegate: ItemDelegate {
                id: row
                required property int index
                required property var model
                readonly property bool isCurrent: index === root.currentPage
                width: ListView.view.width
                height: 50
                padding: 0
                background: Rectangle { color: row.hovered ? "#F2F5F8" : "transparent" }
                contentItem: RowLayout {
                    spacing: 8
                    Label {
                        textFormat: Text.PlainText
                        Layout.preferredWidth: 52
                        horizontalAlignment: Text.AlignHCenter
                        text: row.index + 1
                        color: row.isCurrent ? "#FD7E62" : "#3C646D"
                        font.pixelSize: row.isCurrent ? 22 : 16
                    }
                    Rectangle { Layout.preferredWidth: 3; Layout.fillHeight: true; Layout.margins: 8; color: row.isCurrent ? "#FD7E62" : "transparent" }
                    Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; Layout.topMargin: 8; Layout.bottomMargin: 8; color: "#E6ECF1" }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        Layout.rightMargin: 12
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: row.model.display
                        color: row.isCurrent ? "#FD7E62" : "#3C646D"
                        font.pixelSize: 15
                    }
                }
            }
        }
    }
}
)";

void addBare()
{
    QQmlComponent component(engine);
    component.setData(bareQml, QUrl(QStringLiteral("qrc:/bare/Bare.qml")));
    if (!component.isReady())
        qFatal("%s", qPrintable(component.errorString()));
    bare = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("texts"), QVariant::fromValue(new QStringListModel(questionTexts, window))},
         {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}}));
    if (!bare)
        qFatal("%s", qPrintable(component.errorString()));
    bare->setParent(window);
}

// One page change by a key: the time from the press to the swap of the first frame that shows
// the pages moved, and the time between the frames swapped until the move has ended.
struct KeyedMove
{
    double firstMovingFrameMs = 0;
    // Of that time: the key's own handling (press and release), and the processor time the
    // first moving frame took to make.
    double keyHandlingMs = 0;
    double firstFrameWorkMs = 0;
    QList<double> frameIntervalsMs;
    // The processor time each frame took to make, from its animations' step to its swap (the
    // software rasteriser draws on the same thread), whatever else the machine runs.
    QList<double> frameWorkMs;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

KeyedMove moveByKey(QQuickWindow *w, QQuickItem *pages, Qt::Key key, const std::function<bool()> &arrived)
{
    KeyedMove move;
    const qreal start = pages->property("contentX").toReal();
    QElapsedTimer clock;
    qint64 lastSwap = -1;
    bool moved = false;
    double frameStart = -1;
    const auto animating = QObject::connect(
        w, &QQuickWindow::afterAnimating, w, [&] { frameStart = threadCpuMs(); }, Qt::DirectConnection);
    const auto connection = QObject::connect(
        w, &QQuickWindow::frameSwapped, w,
        [&] {
            const qint64 now = clock.nsecsElapsed();
            if (!moved && std::abs(pages->property("contentX").toReal() - start) >= 0.5) {
                moved = true;
                move.firstMovingFrameMs = double(now) / 1e6;
                move.firstFrameWorkMs = frameStart >= 0 ? threadCpuMs() - frameStart : 0;
            }
            if (moved && lastSwap >= 0)
                move.frameIntervalsMs.append(double(now - lastSwap) / 1e6);
            if (moved && frameStart >= 0)
                move.frameWorkMs.append(threadCpuMs() - frameStart);
            if (moved)
                lastSwap = now;
        },
        Qt::DirectConnection);
    clock.start();
    QTest::keyClick(w, key);
    move.keyHandlingMs = double(clock.nsecsElapsed()) / 1e6;
    if (!QTest::qWaitFor([&] { return moved && arrived() && settled(pages); }, testsupport::benchmarkStepLimitMs()))
        qFatal("the page change by key did not end");
    QObject::disconnect(connection);
    QObject::disconnect(animating);
    return move;
}

KeyedMove movePlayer(Qt::Key key)
{
    QObject *state = viewState();
    const int target = state->property("currentPage").toInt() + (key == Qt::Key_Right ? 1 : -1);
    return moveByKey(window, playerPages(), key, [&] { return state->property("currentPage").toInt() == target; });
}

KeyedMove moveBare(Qt::Key key)
{
    QQuickItem *pages = barePages();
    const int target = pages->property("currentIndex").toInt() + (key == Qt::Key_Right ? 1 : -1);
    return moveByKey(window, pages, key, [&] { return pages->property("currentIndex").toInt() == target; });
}

double mean(const QList<double> &values)
{
    return values.isEmpty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// The middle value: what other work on the machine does to a few measures counts less.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int slowFrames(const QList<double> &intervals)
{
    return int(std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > frameBudgetMs; }));
}

void BM_OpenPlayerToFirstPage1000Questions(benchmark::State &state)
{
    backToHub();
    const double hub = residentMegabytes();
    for (auto _ : state) {
        openPlayer();
        state.PauseTiming();
        state.counters["rss_session_MB"] = residentMegabytes();
        if (QQuickItem *pages = playerPages())
            state.counters["pages_built"] = double(
                pages->property("contentItem").value<QQuickItem *>()->childItems().size());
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
        waitFor([&] { return player->property("currentPage").toInt() == target && settled(playerPages()); });
        forward = !forward;
    }
    backToHub();
}
BENCHMARK(BM_PageChange1000Questions)->Unit(benchmark::kMillisecond)->Iterations(20);

// Key to the first moving frame, the player and the bare list taking turns, each key moving
// to a page not shown before.
void BM_KeyToFirstMovingFrame(benchmark::State &state)
{
    openPlayer();
    QList<double> player;
    QList<double> bare;
    QList<double> playerKey;
    QList<double> bareKey;
    QList<double> playerFrame;
    QList<double> bareFrame;
    for (auto _ : state) {
        showBare(false);
        const KeyedMove playerMove = movePlayer(Qt::Key_Right);
        player.append(playerMove.firstMovingFrameMs);
        playerKey.append(playerMove.keyHandlingMs);
        playerFrame.append(playerMove.firstFrameWorkMs);
        showBare(true);
        const KeyedMove bareMove = moveBare(Qt::Key_Right);
        bare.append(bareMove.firstMovingFrameMs);
        bareKey.append(bareMove.keyHandlingMs);
        bareFrame.append(bareMove.firstFrameWorkMs);
    }
    state.counters["player_ms"] = median(player);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(player) / median(bare);
    state.counters["player_key_ms"] = median(playerKey);
    state.counters["bare_key_ms"] = median(bareKey);
    state.counters["player_first_frame_cpu_ms"] = median(playerFrame);
    state.counters["bare_first_frame_cpu_ms"] = median(bareFrame);
    showBare(false);
    backToHub();
}
BENCHMARK(BM_KeyToFirstMovingFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

// The frames over 16.7 ms while 50 keys each move to the next page, from the first frame that
// moves to the end of the move.
void BM_SlowFramesDuring50PageChanges(benchmark::State &state)
{
    for (auto _ : state) {
        openPlayer();
        QMetaObject::invokeMethod(barePages(), "positionViewAtBeginning");
        barePages()->setProperty("currentIndex", 0);
        QList<double> player;
        QList<double> bare;
        QList<double> playerWork;
        QList<double> bareWork;
        showBare(false);
        for (int i = 0; i < 50; ++i) {
            const KeyedMove move = movePlayer(Qt::Key_Right);
            player.append(move.frameIntervalsMs);
            playerWork.append(move.frameWorkMs);
        }
        showBare(true);
        for (int i = 0; i < 50; ++i) {
            const KeyedMove move = moveBare(Qt::Key_Right);
            bare.append(move.frameIntervalsMs);
            bareWork.append(move.frameWorkMs);
        }
        showBare(false);
        state.counters["player_slow_frames"] = slowFrames(playerWork);
        state.counters["bare_slow_frames"] = slowFrames(bareWork);
        state.counters["player_frame_cpu_ms"] = mean(playerWork);
        state.counters["bare_frame_cpu_ms"] = mean(bareWork);
        state.counters["player_slow_intervals"] = slowFrames(player);
        state.counters["bare_slow_intervals"] = slowFrames(bare);
        state.counters["player_frames"] = double(player.size());
        state.counters["bare_frames"] = double(bare.size());
        state.counters["player_worst_ms"] = player.isEmpty() ? 0 : *std::max_element(player.begin(), player.end());
        state.counters["bare_worst_ms"] = bare.isEmpty() ? 0 : *std::max_element(bare.begin(), bare.end());
        backToHub();
    }
}
BENCHMARK(BM_SlowFramesDuring50PageChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

// The resident memory after the first and after 200 page changes by key, and that of the hub
// before the player opened and once it has left (the pictures kept in memory dropped). A
// first visit of 100 other pages makes what the process sets up once for all (the scene
// graph's texture atlas, glyphs, compiled shaders) before the measure; the measured pages were
// never shown before.
void BM_MemoryWhilePaging(benchmark::State &state)
{
    for (auto _ : state) {
        openPlayer();
        showBare(false);
        for (int i = 0; i < 100; ++i)
            movePlayer(Qt::Key_Right);
        backToHub();
        const double hubBefore = residentMegabytes();
        openPlayer(400);
        movePlayer(Qt::Key_Right);
        const double first = residentMegabytes();
        for (int i = 1; i < 200; ++i)
            movePlayer(Qt::Key_Right);
        const double after200 = residentMegabytes();
        // A quarter of the pages show thumbnails, whose bytes the application's picture cache
        // keeps in memory (within its bound) once their card has gone: what paging costs
        // besides them is measured with that memory emptied.
        locator().get<NetworkImageCache>()->clearMemoryCache();
        const double after200WithoutPictures = residentMegabytes();
        backToHub();
        const double hubAfter = residentMegabytes();
        state.counters["rss_first_MB"] = first;
        state.counters["rss_200_MB"] = after200;
        state.counters["paging_ratio"] = after200 / first;
        state.counters["cached_pictures_MB"] = after200 - after200WithoutPictures;
        state.counters["paging_ratio_without_pictures"] = after200WithoutPictures / first;
        state.counters["rss_hub_before_MB"] = hubBefore;
        state.counters["rss_hub_after_MB"] = hubAfter;
        state.counters["hub_ratio"] = hubAfter / hubBefore;
    }
}
BENCHMARK(BM_MemoryWhilePaging)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening the drawer on page 900, against the bare drawer on the same row: from the call to the
// first frame swapped with the drawer shown, and from the end of its slide (when the list
// brings the current row to its top) to the next frame swapped.
struct DrawerOpening
{
    double firstFrameMs = -1;
    double positionedFrameMs = -1;
};

DrawerOpening openDrawer(QObject *opener, QObject *drawer)
{
    DrawerOpening opening;
    QElapsedTimer clock;
    qint64 opened = -1;
    const auto openedConnection = QObject::connect(drawer, SIGNAL(opened()), window, SLOT(requestUpdate()));
    const auto swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            const qint64 now = clock.nsecsElapsed();
            if (opening.firstFrameMs < 0 && drawer->property("visible").toBool())
                opening.firstFrameMs = double(now) / 1e6;
            if (opened < 0 && drawer->property("opened").toBool()) {
                opened = now;
            } else if (opened >= 0 && opening.positionedFrameMs < 0) {
                opening.positionedFrameMs = double(now - opened) / 1e6;
            }
        },
        Qt::DirectConnection);
    clock.start();
    QMetaObject::invokeMethod(opener, "openDrawer");
    if (!QTest::qWaitFor([&] { return opening.positionedFrameMs >= 0; }, testsupport::benchmarkStepLimitMs()))
        qFatal("the drawer did not open");
    QObject::disconnect(swapped);
    QObject::disconnect(openedConnection);
    QMetaObject::invokeMethod(drawer, "close");
    (void)QTest::qWaitFor([&] { return !drawer->property("visible").toBool(); }, 5000);
    return opening;
}

void BM_OpenDrawerOnPage900(benchmark::State &state)
{
    openPlayer();
    QObject *player = viewState();
    QMetaObject::invokeMethod(player, "jumpToPage", Q_ARG(int, 899));
    waitFor([&] { return player->property("currentPage").toInt() == 899; });
    bare->setProperty("currentPage", 899);
    auto *drawer = currentPage()->property("drawer").value<QObject *>();
    auto *bareDrawer = bare->property("drawer").value<QObject *>();
    QList<double> playerFirst;
    QList<double> bareFirst;
    QList<double> playerPositioned;
    QList<double> barePositioned;
    for (auto _ : state) {
        showBare(false);
        DrawerOpening opening = openDrawer(currentPage(), drawer);
        playerFirst.append(opening.firstFrameMs);
        playerPositioned.append(opening.positionedFrameMs);
        showBare(true);
        opening = openDrawer(bare, bareDrawer);
        bareFirst.append(opening.firstFrameMs);
        barePositioned.append(opening.positionedFrameMs);
    }
    showBare(false);
    state.counters["player_first_frame_ms"] = median(playerFirst);
    state.counters["bare_first_frame_ms"] = median(bareFirst);
    state.counters["first_frame_ratio"] = median(playerFirst) / median(bareFirst);
    state.counters["player_positioned_ms"] = median(playerPositioned);
    state.counters["bare_positioned_ms"] = median(barePositioned);
    state.counters["positioned_ratio"] = median(playerPositioned) / median(barePositioned);
    backToHub();
}
BENCHMARK(BM_OpenDrawerOnPage900)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    rootview::drawOnTheGuiThread();
    QGuiApplication app(argc, argv);
    // The back-end serves the sample bank several times over under new ids, so that the session
    // holds 1,000 different questions (the sample data keep the first copy's ids).
    const std::shared_ptr<const QuestionBank> bank = testsupport::repeatedSampleBank(bankCopies);
    AppQuickTestSetup setup(bank);
    setup.applicationAvailable();
    // The calls' time limit of the tests, times their time factor: under the sanitizers, on a busy
    // machine, the 1,000 questions take longer than the application's ten seconds to come.
    testsupport::resetAppConstants(AppQuickTestSetup::backend().baseUrl());
    AppLifecycle::instance()->setFollowsApplication(false);
    AppTestBackend::create(nullptr, nullptr)->signIn(QString::fromLatin1(sample::demoEmail));
    QList<qint64> ids;
    for (const BankQuestion &q : bank->questions) {
        if (ids.size() == questionCount)
            break;
        if (!q.isCasClinique()) {
            ids.append(q.id);
            questionTexts.append(q.text);
        }
    }
    if (ids.size() < questionCount)
        qFatal("the bank holds %lld questions outside clinical cases, fewer than the session's %d", qint64(ids.size()),
               questionCount);
    sessionId = sessionroutes::createSession(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), ids,
                                             QStringLiteral("Classique"));

    QQmlEngine qmlEngine;
    engine = &qmlEngine;
    setup.qmlEngineAvailable(&qmlEngine);
    window = rootview::open(qmlEngine);
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("the root view could not take the keys");
    addBare();
    locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("home"));
    waitFor([] { return locator().get<NavigationService>()->currentRouteName() == QStringLiteral("home"); });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    locator().get<NavigationService>()->pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    delete bare;
    delete window;
    setup.cleanupTestCase();
    return 0;
}
