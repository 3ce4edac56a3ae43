// The session player's state against the local back-end: the flows of both modes, the clock,
// the sheets' clock hooks, the keys, resuming, the window's close button and the card state.
#include "backend/data/question_bank.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/platform/app_lifecycle.h"
#include "core/service_locator/locator.h"
#include "core/services/image_picker_service.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/custom_answers_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/favorite_lists_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/hide_show_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/notes_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/report_sheet_state.h"
#include "core/ui/widgets/toast_service.h"
#include "core/utils/clock_timer.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "features/new_session/views/new_session_started_card_question_state.h"
#include "features/new_session/views/new_session_started_view_state.h"
#include "../engine/file_local_storage.h"
#include "core/utils/app_paths.h"
#include "features/new_session/engine/models/record_json.h"
#include "support/fake_photo_picker.h"
#include "support/kill_harness.h"
#include "support/recording_window_manager.h"
#include "support/card_sheet_states.h"
#include "support/test_support.h"
#include "wizard_view_state_test.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::runTask;
using testsupport::sheetOf;

namespace {

// A timer that ticks only when the test says so.
class ManualTimer : public ClockTimer
{
public:
    ManualTimer(std::chrono::milliseconds interval, QObject *parent) : ClockTimer(parent), interval(interval) {}
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    const std::chrono::milliseconds interval;
    bool active = true;
};

QList<QPointer<ManualTimer>> &timers()
{
    static QList<QPointer<ManualTimer>> all;
    return all;
}

// The running timers of that interval.
QList<ManualTimer *> running(std::chrono::milliseconds interval)
{
    QList<ManualTimer *> found;
    for (const QPointer<ManualTimer> &timer : std::as_const(timers())) {
        if (timer && timer->active && timer->interval == interval)
            found.append(timer);
    }
    return found;
}

const QString demo = QString::fromLatin1(sample::demoEmail);

// Ids of bank questions: `plain` single- or multiple-choice questions outside clinical cases.
QList<qint64> plainQuestions(int count)
{
    QList<qint64> ids;
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        if (!q.isCasClinique() && !q.correctAnswers.isEmpty() && ids.size() < count)
            ids.append(q.id);
    }
    return ids;
}

// The ids of one clinical case: its text page first, then its questions.
QList<qint64> oneCase()
{
    QList<qint64> ids;
    std::optional<qint64> caseId;
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        if (!q.isCasClinique() || (caseId && q.casCliniqueId != caseId))
            continue;
        caseId = q.casCliniqueId;
        ids.append(q.id);
    }
    return ids;
}

class PlayerViewStateTest : public WizardViewStateTest
{
protected:
    void SetUp() override
    {
        WizardViewStateTest::SetUp();
        ClockTimer::setFactory([](std::chrono::milliseconds interval, QObject *parent) {
            auto *timer = new ManualTimer(interval, parent);
            timers().append(timer);
            return timer;
        });
        AppLifecycle::instance()->setFollowsApplication(false);
        locator().registerLazySingleton<WindowManager>([] { return new RecordingWindowManager; });
    }

    void TearDown() override
    {
        m_player.reset();
        ClockTimer::setFactory({});
        timers().clear();
        WizardViewStateTest::TearDown();
    }

    RecordingWindowManager &window() const
    {
        return *static_cast<RecordingWindowManager *>(locator().get<WindowManager>());
    }

    // Opens the player on the session as the wizard or the history would, and waits for the
    // load.
    NewSessionStartedViewState &open(qint64 sessionId, bool isResume = false, int lastPage = 0,
                                     bool isLastQuestionAnswered = false)
    {
        const NewSessionStartedViewArguments arguments{sessionId, isResume, lastPage, isLastQuestionAnswered};
        navigation().pushNamedAndRemoveUntilFirst(u"newSessionStarted"_s, arguments.toVariantMap());
        m_player = std::make_unique<NewSessionStartedViewState>();
        m_player->setArguments(arguments.toVariantMap());
        followPageRequests();
        m_player->initState();
        EXPECT_TRUE(waitFor([&] { return !m_player->isLoading(); }));
        return *m_player;
    }

    NewSessionStartedViewState &player() const { return *m_player; }

    // The view follows the page requests as the page view would: it reports the new page, and
    // the end of an animated change at once unless the test ends it (settle()).
    void followPageRequests()
    {
        QObject::connect(m_player.get(), &NewSessionStartedViewState::pageRequested, m_player.get(),
                         [this](int page, bool animated) {
                             player().onPageChanged(page);
                             if (animated && m_settlesAtOnce)
                                 player().pageSettled();
                         });
    }

    // The session card of a page, as the page view makes it.
    std::unique_ptr<NewSessionStartedCardQuestionState> cardOf(int page) const
    {
        auto card = std::make_unique<NewSessionStartedCardQuestionState>();
        card->setPlayer(m_player.get());
        card->setPageIndex(page);
        return card;
    }
    // The record the card of a page files in the player's route storage.
    std::optional<PageStorageData> snapshot(int page) const
    {
        return player().pageStorage()->read<PageStorageData>(NewSessionStartedCardQuestionState::pageKey(page));
    }
    // Changes that record as a sheet's stored change would.
    void changeSnapshot(int page, const std::function<void(PageStorageData &)> &change) const
    {
        CardRecord(player().pageStorage(), NewSessionStartedCardQuestionState::pageKey(page)).change(change);
    }
    NewSessionController &session() const { return controller(); }
    // The lists sheet of the card loads the lists, then the row of that list is tapped.
    void toggleList(QuestionCardState &card, BottomSheetFlags *sheet, qint64 listId) const
    {
        const auto lists = sheetOf<FavoriteListsSheetState>(&card, sheet);
        runTask(lists->reloadLists());
        const QList<ListModel> &loaded = session().tools()->lists();
        const auto row = std::find_if(loaded.cbegin(), loaded.cend(),
                                      [&](const ListModel &l) { return l.id() == listId; });
        ASSERT_NE(row, loaded.cend());
        runTask(lists->changeList(int(row - loaded.cbegin())));
    }
    const QuestionModel &current() const { return session().questions().at(player().currentPage()); }

    // One tick of the running question clock.
    static void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            const QList<ManualTimer *> clocks = running(std::chrono::seconds(1));
            ASSERT_EQ(clocks.size(), 1) << "one question clock runs";
            emit clocks.constFirst()->tick();
        }
    }

    static int clocks() { return int(running(std::chrono::seconds(1)).size()); }

    // Ticks the key letters of the current question.
    void tickAnswer(bool right = true)
    {
        const QuestionModel &q = current();
        const QString key = q.customAnswers().isEmpty() ? q.correctAnswers() : q.customAnswers();
        QString letters = key;
        if (!right)
            letters = key.contains(u'A') ? u"B"_s : u"A"_s;
        for (const QChar letter : letters)
            session().qcmInteraction(q.id(), QString(letter));
    }

    std::unique_ptr<NewSessionStartedViewState> m_player;
    bool m_settlesAtOnce = true;
};

}  // namespace

TEST_F(PlayerViewStateTest, AClassicSessionIsJudgedPageByPageAndEndsOnTheBackEndsStatistics)
{
    QList<qint64> ids = plainQuestions(3);
    const qint64 id = sessionroutes::createSession(backend(), demo, ids, u"Classique"_s);
    open(id);
    ASSERT_EQ(player().questionCount(), 3);
    EXPECT_TRUE(player().clock()->isClockRunning());
    EXPECT_EQ(player().mainAction(), u"Valider"_s);

    // Nothing ticked: the toast, no judgement.
    player().handleKey(Qt::Key_Return);
    EXPECT_EQ(toast(), u"Aucune réponse sélectionnée"_s);
    EXPECT_FALSE(session().interaction(current().id()).showAnswers);

    tick(5);
    tickAnswer();
    player().handleKey(Qt::Key_Return);
    EXPECT_TRUE(session().interaction(current().id()).showAnswers);
    EXPECT_EQ(session().interaction(current().id()).duration, 5);
    EXPECT_FALSE(player().clock()->isClockRunning());
    EXPECT_FALSE(player().mainActionEnabled());
    // Enter on a judged question that is not the last does nothing; ArrowRight moves on.
    player().handleKey(Qt::Key_Return);
    EXPECT_EQ(player().currentPage(), 0);
    player().handleKey(Qt::Key_Right);
    EXPECT_EQ(player().currentPage(), 1);
    EXPECT_TRUE(player().clock()->isClockRunning());
    EXPECT_EQ(player().clock()->elapsed(), 0);

    tickAnswer(false);
    player().runMainAction();
    player().next();
    tickAnswer();
    player().handleKey(Qt::Key_Enter);
    EXPECT_TRUE(player().isLastQuestionAnswered());
    EXPECT_EQ(player().mainAction(), u"Terminer"_s);

    // The final Enter ends the session once, however often it is pressed meanwhile.
    backend().setFault("POST", "/sessions/" + std::to_string(id) + "/terminate",
                       Fault{.delay = std::chrono::milliseconds(300)});
    player().handleKey(Qt::Key_Return);
    player().handleKey(Qt::Key_Return);
    player().runMainAction();
    EXPECT_TRUE(player().isTerminating());
    ASSERT_TRUE(waitFor([&] { return navigation().currentRouteName() == u"sessionStatisticsView"_s; }));
    EXPECT_EQ(navigation().routeNames(), (QStringList{u"home"_s, u"sessionStatisticsView"_s}));
    EXPECT_EQ(requestCount("POST", "/sessions/" + std::to_string(id) + "/terminate"), 1);
    EXPECT_EQ(requestCount("PUT", "/sessions/" + std::to_string(id) + "/answers/0"), 1);
    const auto statistics = navigation().currentRouteArguments().value(u"statistics"_s).value<SessionStatisticsModel>();
    EXPECT_EQ(statistics.id, id);
    EXPECT_EQ(statistics.correctAnswers, 2);
    EXPECT_EQ(statistics.wrongAnswers, 1);
    // Leaving disposed the player: no clock, the close button let go.
    EXPECT_EQ(clocks(), 0);
    EXPECT_FALSE(window().isPreventClose());
}

TEST_F(PlayerViewStateTest, ARevisionSessionRevealsMovesOnAndReturnsToTheFirstRoute)
{
    QList<qint64> ids = oneCase();
    ASSERT_GE(ids.size(), 2);
    const qint64 id = sessionroutes::createSession(backend(), demo, ids, u"Revision"_s);
    open(id);
    // The clinical case's text page: "Suivant", and Enter moves on.
    EXPECT_EQ(player().mainAction(), u"Suivant"_s);
    EXPECT_FALSE(player().showTypeBadge());
    tick(3);
    player().handleKey(Qt::Key_Right);
    EXPECT_EQ(player().currentPage(), 0) << "ArrowRight does nothing in revision";
    player().handleKey(Qt::Key_Return);
    ASSERT_EQ(player().currentPage(), 1);
    EXPECT_EQ(session().readingDurations().size(), 1);
    for (int page = 1; page < ids.size(); ++page) {
        ASSERT_EQ(player().currentPage(), page);
        EXPECT_EQ(player().mainAction(),
                  page + 1 == ids.size() && player().isLastQuestionAnswered() ? u"Terminer"_s : u"Afficher"_s);
        player().handleKey(Qt::Key_Return);  // reveal
        EXPECT_TRUE(session().interaction(current().id()).showAnswers);
        EXPECT_FALSE(player().clock()->isClockRunning());
        player().handleKey(Qt::Key_Return);  // next page, or the end on the last one
    }
    ASSERT_TRUE(waitFor([&] { return navigation().routeNames() == QStringList{u"home"_s}; }));
    EXPECT_EQ(requestCount("POST", "/sessions/" + std::to_string(id) + "/terminate"), 1);
    EXPECT_EQ(session().questionsAnswered().size(), ids.size() - 1);
}

TEST_F(PlayerViewStateTest, TheClockTurnsRedAtTheWarningTimeAndStopsAtSixtyMinutes)
{
    sessionroutes::setSessionSettings(backend(), demo, true, 90);
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    EXPECT_FALSE(player().showTypeBadge()) << "hidden by the session settings";
    tick(89);
    EXPECT_EQ(player().clock()->clockMinutes() + ":" + player().clock()->clockSeconds(), u"01:29"_s);
    EXPECT_FALSE(player().clock()->isClockWarning());
    tick();
    EXPECT_EQ(player().clock()->clockMinutes() + ":" + player().clock()->clockSeconds(), u"01:30"_s);
    EXPECT_TRUE(player().clock()->isClockWarning());
    tick(3600 - 90);
    EXPECT_EQ(player().clock()->clockMinutes() + ":" + player().clock()->clockSeconds(), u"60:00"_s);
    tick();
    EXPECT_EQ(player().clock()->elapsed(), 3600);
    EXPECT_FALSE(player().clock()->isClockRunning());
    tickAnswer();
    player().handleKey(Qt::Key_Return);
    EXPECT_EQ(session().userAnswers().constFirst().duration, 3600);
}

// The signals an object emits while it is watched, by name.
class Notifications
{
public:
    void watch(const QObject *object, const QString &owner)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || method.access() != QMetaMethod::Public)
                continue;
            m_spies.emplace_back(owner + u'.' + QString::fromLatin1(method.name()),
                                 std::make_unique<QSignalSpy>(object, QByteArray("2") + method.methodSignature()));
        }
    }

    // The signals emitted since the last call.
    QStringList take()
    {
        QStringList fired;
        for (const auto &[name, spy] : m_spies) {
            if (!spy->isEmpty() && !fired.contains(name))
                fired.append(name);
            spy->clear();
        }
        return fired;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

TEST_F(PlayerViewStateTest, TheClocksTickNotifiesTheClockAlone)
{
    sessionroutes::setSessionSettings(backend(), demo, false, 3);
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(3), u"Classique"_s);
    open(id);
    const auto shownCard = cardOf(0);
    const auto nextCard = cardOf(1);
    Notifications notifications;
    notifications.watch(&player(), u"player"_s);
    notifications.watch(player().clock(), u"clock"_s);
    notifications.watch(player().windowGuard(), u"windowGuard"_s);
    notifications.watch(player().drawerRows(), u"drawerRows"_s);
    notifications.watch(&session(), u"session"_s);
    for (const auto *card : {shownCard.get(), nextCard.get()}) {
        notifications.watch(card, u"card"_s);
        notifications.watch(card->card(), u"card.card"_s);
        notifications.watch(card->propositionsModel(), u"card.propositions"_s);
    }

    tick();
    EXPECT_EQ(notifications.take(), QStringList{u"clock.elapsedChanged"_s});
    tick();
    EXPECT_EQ(notifications.take(), QStringList{u"clock.elapsedChanged"_s});
    tick();  // 00:03, the warning time
    EXPECT_EQ(notifications.take(), (QStringList{u"clock.elapsedChanged"_s, u"clock.isClockWarningChanged"_s}));
    tick();
    EXPECT_EQ(notifications.take(), QStringList{u"clock.elapsedChanged"_s});

    // A page change notifies the page and the main action, never the session or the body.
    player().next();
    const QStringList changed = notifications.take();
    EXPECT_TRUE(changed.contains(u"player.currentPageChanged"_s)) << changed.join(u", ").toStdString();
    EXPECT_FALSE(changed.contains(u"player.sessionChanged"_s));
    EXPECT_FALSE(changed.contains(u"player.bodyChanged"_s));
}

// The drawer tells only the rows whose look changed: the page left and the page shown on a page
// change, the answered row on a validation.
TEST_F(PlayerViewStateTest, TheDrawerTellsOnlyTheRowsThatChanged)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(6), u"Classique"_s);
    open(id);
    QuestionsDrawerModel *rows = player().drawerRows();
    const auto row = [rows](int page, int role) { return rows->data(rows->index(page), role).toBool(); };
    QSignalSpy changes(rows, &QAbstractItemModel::dataChanged);
    const auto toldRows = [&changes] {
        QList<int> told;
        for (const QList<QVariant> &change : std::as_const(changes))
            told.append(change.at(0).toModelIndex().row());
        changes.clear();
        std::sort(told.begin(), told.end());
        return told;
    };

    player().next();
    EXPECT_EQ(toldRows(), (QList<int>{0, 1}));
    EXPECT_FALSE(row(0, QuestionsDrawerModel::IsCurrentRole));
    EXPECT_TRUE(row(1, QuestionsDrawerModel::IsCurrentRole));
    EXPECT_FALSE(row(1, QuestionsDrawerModel::IsAnsweredRole));

    tickAnswer();
    player().handleKey(Qt::Key_Return);
    EXPECT_EQ(toldRows(), QList<int>{1});
    EXPECT_TRUE(row(1, QuestionsDrawerModel::IsAnsweredRole));
    EXPECT_FALSE(row(0, QuestionsDrawerModel::IsAnsweredRole));

    player().jumpToPage(4);
    EXPECT_EQ(toldRows(), (QList<int>{1, 4}));
    EXPECT_TRUE(row(1, QuestionsDrawerModel::IsAnsweredRole));
    EXPECT_TRUE(row(4, QuestionsDrawerModel::IsCurrentRole));
}

TEST_F(PlayerViewStateTest, ABurstOfKeysKeepsOneChangeInFlightAndOneWaiting)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(12), u"Classique"_s);
    open(id);
    m_settlesAtOnce = false;
    QSignalSpy moves(m_player.get(), &NewSessionStartedViewState::pageRequested);

    // 100 presses at once: the change in flight and the next one; the others are dropped.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(player().handleKey(Qt::Key_Right));
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(player().currentPage(), 1);
    EXPECT_EQ(player().pageInFlight(), 1);
    EXPECT_EQ(player().nextPageWaiting(), 2);
    player().pageSettled();
    EXPECT_EQ(moves.size(), 2);
    EXPECT_EQ(player().currentPage(), 2);
    EXPECT_EQ(player().nextPageWaiting(), std::nullopt);
    player().pageSettled();
    EXPECT_EQ(moves.size(), 2);
    EXPECT_EQ(player().pageInFlight(), std::nullopt);
    for (const QList<QVariant> &move : std::as_const(moves))
        EXPECT_TRUE(move.at(1).toBool()) << "animated";

    // A held key: its repeats between the ends of the changes move one page per change.
    for (int change = 0; change < 5; ++change) {
        for (int repeat = 0; repeat < 5; ++repeat)
            player().handleKey(Qt::Key_Right);
        player().pageSettled();
    }
    player().pageSettled();
    EXPECT_EQ(player().currentPage(), 8);
    EXPECT_EQ(moves.size(), 8);

    // The other way, from the page the waiting change will show.
    player().handleKey(Qt::Key_Left);
    player().handleKey(Qt::Key_Left);
    player().handleKey(Qt::Key_Right);
    player().pageSettled();
    player().pageSettled();
    EXPECT_EQ(player().currentPage(), 6);

    // A drawer jump drops the change that waits.
    player().handleKey(Qt::Key_Right);
    player().handleKey(Qt::Key_Right);
    player().jumpToPage(0);
    player().pageSettled();
    EXPECT_EQ(player().currentPage(), 0);
    EXPECT_EQ(moves.constLast(), (QList<QVariant>{0, false}));
    EXPECT_EQ(player().pageInFlight(), std::nullopt);
}

TEST_F(PlayerViewStateTest, TheSheetsStopTheClockAndOnlyAnOpenQuestionStartsItAgain)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    const auto shownCard = cardOf(0);
    auto &card = *shownCard;
    QSignalSpy sheets(&card, &NewSessionStartedCardQuestionState::sheetRequested);
    using Open = void (NewSessionStartedCardQuestionState::*)();
    const QList<std::pair<Open, QString>> tools = {
        {&NewSessionStartedCardQuestionState::reportQuestion, NewSessionStartedCardQuestionState::reportSheet},
        {&NewSessionStartedCardQuestionState::showNote, NewSessionStartedCardQuestionState::notesSheet},
        {&NewSessionStartedCardQuestionState::showFavoriteLists, NewSessionStartedCardQuestionState::favouritesSheet}};
    tick(4);
    for (const auto &[openSheet, sheet] : tools) {
        SCOPED_TRACE(sheet.toStdString());
        (card.*openSheet)();
        EXPECT_EQ(sheets.takeLast().at(0).toString(), sheet);
        EXPECT_EQ(clocks(), 0);
        // The application coming back while the sheet is up restarts the clock once, and a
        // second hook never makes it run twice as fast.
        AppLifecycle::instance()->notify(AppLifecycleState::Resumed);
        player().resumeTimer();
        card.sheetClosed(sheet);
        EXPECT_EQ(clocks(), 1);
        tick();
    }
    EXPECT_EQ(player().clock()->elapsed(), 7);

    // Answered: the sheets leave the clock stopped.
    tickAnswer();
    player().handleKey(Qt::Key_Return);
    for (const auto &[openSheet, sheet] : tools) {
        (card.*openSheet)();
        card.sheetClosed(sheet);
        EXPECT_EQ(clocks(), 0);
    }

    // A reported question: the toast, and the clock goes on.
    player().next();
    const auto secondCard = cardOf(1);
    auto &second = *secondCard;
    changeSnapshot(1, [](PageStorageData &record) { record.isReported = true; });
    sheets.clear();
    second.reportQuestion();
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(toast(), u"Cette question est déjà signalée"_s);
    EXPECT_EQ(clocks(), 1);
}

TEST_F(PlayerViewStateTest, TheKeysFollowTheirTableAndAreInertWhileLoadingOrFailed)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(3), u"Classique"_s);
    const std::string questions = "/sessions/" + std::to_string(id) + "/questions";

    // While loading: every key is used up and does nothing.
    backend().setFault("GET", questions, Fault{.delay = std::chrono::milliseconds(800)});
    const NewSessionStartedViewArguments arguments{id, false, 0, false};
    navigation().pushNamedAndRemoveUntilFirst(u"newSessionStarted"_s, arguments.toVariantMap());
    m_player = std::make_unique<NewSessionStartedViewState>();
    m_player->setArguments(arguments.toVariantMap());
    QSignalSpy moves(m_player.get(), &NewSessionStartedViewState::pageRequested);
    m_player->initState();
    ASSERT_TRUE(waitFor([&] { return player().isLoading() && session().isBusy(); }));
    for (const int key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return})
        EXPECT_TRUE(player().handleKey(key));
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_FALSE(navigation().isOverlayOpen(1));
    ASSERT_TRUE(waitFor([&] { return !player().isLoading(); }));
    backend().clearFaults();
    followPageRequests();
    moves.clear();

    // Each key, and repeats of it.
    EXPECT_FALSE(player().handleKey(Qt::Key_A));
    player().handleKey(Qt::Key_Left);
    EXPECT_TRUE(moves.isEmpty()) << "no page before the first";
    for (int i = 0; i < 5; ++i)
        player().handleKey(Qt::Key_Right);
    EXPECT_EQ(player().currentPage(), 2);
    EXPECT_EQ(moves.size(), 2);
    EXPECT_TRUE(moves.constLast().at(1).toBool()) << "animated";
    player().handleKey(Qt::Key_Left);
    EXPECT_EQ(player().currentPage(), 1);
    player().handleKey(Qt::Key_Escape);
    EXPECT_EQ(navigation().routeNames(), (QStringList{u"home"_s, u"newSessionStarted"_s}));

    // On the error panel the keys do nothing, the exit icon still opens the quit sheet.
    backend().setFault("GET", questions, Fault{.status = 500});
    open(id);
    ASSERT_TRUE(player().hasError());
    moves.clear();
    EXPECT_TRUE(player().handleKey(Qt::Key_Right));
    EXPECT_EQ(clocks(), 0);
    EXPECT_FALSE(player().clock()->isAuthenticationCheckRunning());
}

TEST_F(PlayerViewStateTest, TheQuitSheetSavesAndAResumeOpensTheSavedPageWithItsTime)
{
    const QList<qint64> ids = plainQuestions(10);
    const qint64 id = sessionroutes::createSession(backend(), demo, ids, u"Classique"_s);
    open(id);
    for (int page = 0; page < 7; ++page) {
        tick(2);
        player().next();
    }
    tick(9);
    ASSERT_EQ(player().currentPage(), 7);

    player().quitSession();
    BottomSheetFlags sheet;
    player().confirmQuit(&sheet);
    EXPECT_TRUE(sheet.isBusy());
    EXPECT_EQ(navigation().routeNames(), QStringList{u"home"_s});
    EXPECT_FALSE(window().isPreventClose());
    EXPECT_EQ(clocks(), 0);
    // The save runs on after the player has gone.
    EXPECT_TRUE(waitFor([&] { return runTask(resume().getResumeSessionLastPage()).value_or(-1) == 7; }));
    m_player.reset();

    open(id, true, 7, false);
    EXPECT_EQ(player().currentPage(), 7);
    EXPECT_EQ(player().clock()->elapsed(), 9);
    EXPECT_TRUE(player().clock()->isClockRunning());
    EXPECT_TRUE(
        player().drawerRows()->data(player().drawerRows()->index(7), QuestionsDrawerModel::IsCurrentRole).toBool());
    EXPECT_EQ(player().drawerRows()->data(player().drawerRows()->index(7), QuestionsDrawerModel::NumberRole).toInt(), 8);
    EXPECT_EQ(session().interaction(ids.at(3)).duration, 2);
}

TEST_F(PlayerViewStateTest, AStoredPageBeyondTheSessionOpensItsLastPage)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(3), u"Classique"_s);
    open(id);
    tick();
    runTask(player().windowGuard()->saveResumeSessionData());
    m_player.reset();
    open(id, true, 12, true);
    EXPECT_EQ(player().currentPage(), 2);
    EXPECT_EQ(player().mainAction(), u"Valider"_s);
}

TEST_F(PlayerViewStateTest, ANewPlayerShowsNoneOfTheLastSessionsPagesBeforeItsOwnLoadEnds)
{
    // The session controller still holds the last session's three questions.
    const qint64 first = sessionroutes::createSession(backend(), demo, plainQuestions(3), u"Classique"_s);
    open(first);
    m_player.reset();
    ASSERT_EQ(session().questions().size(), 3);

    const qint64 second = sessionroutes::createSession(backend(), demo, plainQuestions(5), u"Classique"_s);
    const NewSessionStartedViewArguments arguments{second, false, 0, false};
    navigation().pushNamedAndRemoveUntilFirst(u"newSessionStarted"_s, arguments.toVariantMap());
    m_player = std::make_unique<NewSessionStartedViewState>();
    m_player->setArguments(arguments.toVariantMap());
    // Created, then started: neither shows the old pages nor an empty session.
    EXPECT_TRUE(player().isLoading());
    EXPECT_FALSE(player().showPages());
    m_player->initState();
    EXPECT_TRUE(player().isLoading());
    EXPECT_FALSE(player().showPages());
    EXPECT_FALSE(player().showEmpty());

    ASSERT_TRUE(waitFor([&] { return !player().isLoading(); }));
    EXPECT_TRUE(player().showPages());
    EXPECT_EQ(player().questionCount(), 5);
}

TEST_F(PlayerViewStateTest, TheSessionCardShowsItsImagesAndAsksForTheirNamesOncePerPage)
{
    QList<qint64> ids;
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        if (!q.isCasClinique() && !q.correctAnswers.isEmpty() && !questiontools::imageNames(q.id).isEmpty()
            && ids.size() < 2)
            ids.append(q.id);
    }
    ASSERT_EQ(ids.size(), 2);
    const qint64 id = sessionroutes::createSession(backend(), demo, ids, u"Classique"_s);
    open(id);
    const auto nameRequests = [this] {
        int count = 0;
        for (const LoggedRequest &request : backend().requests())
            count += QString::fromStdString(request.target).endsWith(u"/imagesnames"_s) ? 1 : 0;
        return count;
    };
    const int before = nameRequests();

    // The placeholder, then the strip of the page's question.
    auto card = cardOf(0);
    EXPECT_TRUE(card->hasPictures());
    EXPECT_TRUE(card->card()->isLoadingImages());
    ASSERT_TRUE(waitFor([&] { return card->card()->areQuestionImagesAlreadyLoaded(); }));
    EXPECT_FALSE(card->card()->isLoadingImages());
    EXPECT_EQ(card->questionImages(), questiontools::imageNames(ids[0]));
    EXPECT_EQ(card->card()->questionImages(), questiontools::imageNames(ids[0]));
    EXPECT_EQ(nameRequests(), before + 1);

    // The page's snapshot keeps them: its next card shows them at once, without asking again.
    card.reset();
    card = cardOf(0);
    EXPECT_FALSE(card->card()->isLoadingImages());
    EXPECT_TRUE(card->card()->areQuestionImagesAlreadyLoaded());
    EXPECT_EQ(card->card()->questionImages(), questiontools::imageNames(ids[0]));
    // Another page asks for its own.
    auto next = cardOf(1);
    ASSERT_TRUE(waitFor([&] { return next->card()->areQuestionImagesAlreadyLoaded(); }));
    EXPECT_EQ(next->questionImages(), questiontools::imageNames(ids[1]));
    EXPECT_EQ(nameRequests(), before + 2);
}

// The page view hands a card on from a page that left it to the page that comes: the card
// then shows that page alone, and nothing of the last one (its images, the names still on
// their way, its changes) reaches it.
TEST_F(PlayerViewStateTest, ACardHandedOnToAnotherPageShowsThatPageAlone)
{
    QList<qint64> pictured;
    qint64 plain = 0;
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        if (q.isCasClinique() || q.correctAnswers.isEmpty())
            continue;
        if (questiontools::imageNames(q.id).isEmpty())
            plain = plain ? plain : q.id;
        else if (pictured.size() < 2)
            pictured.append(q.id);
    }
    ASSERT_EQ(pictured.size(), 2);
    ASSERT_NE(plain, 0);
    open(sessionroutes::createSession(backend(), demo, {pictured[0], plain, pictured[1]}, u"Classique"_s));

    // The names of page 0's images are still on their way when the card moves to page 2.
    auto card = cardOf(0);
    ASSERT_TRUE(card->card()->isLoadingImages());
    card->setPageIndex(2);
    EXPECT_EQ(card->questionId(), pictured[1]);
    ASSERT_TRUE(waitFor([&] { return card->card()->areQuestionImagesAlreadyLoaded(); }));
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_EQ(card->questionImages(), questiontools::imageNames(pictured[1]));
    EXPECT_EQ(card->card()->questionImages(), questiontools::imageNames(pictured[1]));

    // A change made on page 2 stays there; page 1 shows its own question, without images.
    const bool hidden = session().questions().at(2).isHidden();
    changeSnapshot(2, [hidden](PageStorageData &record) { record.isHidden = !hidden; });
    card->setPageIndex(1);
    EXPECT_EQ(card->questionId(), plain);
    EXPECT_EQ(card->isHidden(), session().questions().at(1).isHidden());
    EXPECT_FALSE(card->hasPictures());
    EXPECT_FALSE(card->card()->isLoadingImages());
    EXPECT_FALSE(card->card()->areQuestionImagesAlreadyLoaded());
    EXPECT_TRUE(card->questionImages().isEmpty());

    // Each page comes back as it was left.
    card->setPageIndex(2);
    EXPECT_EQ(card->isHidden(), !hidden);
    EXPECT_EQ(card->card()->questionImages(), questiontools::imageNames(pictured[1]));
    card->setPageIndex(0);
    EXPECT_EQ(card->isHidden(), session().questions().at(0).isHidden());
    ASSERT_TRUE(waitFor([&] { return card->card()->areQuestionImagesAlreadyLoaded(); }));
    EXPECT_EQ(card->questionImages(), questiontools::imageNames(pictured[0]));
    EXPECT_EQ(card->card()->questionImages(), questiontools::imageNames(pictured[0]));
}

TEST_F(PlayerViewStateTest, TheCloseButtonAsksOnceAndClosesTheWindowOnceTheResumeDataAreSaved)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(5), u"Classique"_s);
    open(id);
    EXPECT_TRUE(window().isPreventClose());
    player().next();
    player().next();
    tick(4);

    QSignalSpy dialogs(&navigation(), &NavigationService::overlayOpened);
    EXPECT_FALSE(window().requestClose());
    EXPECT_TRUE(player().windowGuard()->isCloseDialogShown());
    window().requestClose();  // a second request while the dialog is up: no second dialog
    EXPECT_EQ(dialogs.size(), 1);
    // The application going inactive as the dialog comes up saves as well; both saves finish
    // before the window goes.
    AppLifecycle::instance()->notify(AppLifecycleState::Inactive);
    player().windowGuard()->confirmClose();
    ASSERT_TRUE(waitFor([&] { return window().isDestroyed; }));
    EXPECT_EQ(runTask(resume().getResumeSessionLastPage()).value_or(-1), 2);

    // A new player resumes where the window closed.
    m_player.reset();
    open(id, true, 2, false);
    EXPECT_EQ(player().currentPage(), 2);
    EXPECT_EQ(player().clock()->elapsed(), 4);
}

TEST_F(PlayerViewStateTest, LeavingByAnyRoadLetsGoOfTheCloseButtonAndTheClocks)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    EXPECT_TRUE(window().isPreventClose());
    EXPECT_EQ(clocks(), 1);
    EXPECT_EQ(int(running(std::chrono::seconds(30)).size()), 1);
    // The application coming back twice keeps one sign-in check.
    AppLifecycle::instance()->notify(AppLifecycleState::Resumed);
    AppLifecycle::instance()->notify(AppLifecycleState::Resumed);
    EXPECT_EQ(int(running(std::chrono::seconds(30)).size()), 1);
    EXPECT_EQ(clocks(), 1);
    // The sign-in expiry replaces the whole stack.
    navigation().pushNamedAndRemoveAll(u"introScreen"_s);
    EXPECT_FALSE(window().isPreventClose());
    EXPECT_EQ(clocks(), 0);
    EXPECT_TRUE(running(std::chrono::seconds(30)).isEmpty());
    EXPECT_TRUE(window().requestClose());
}

TEST_F(PlayerViewStateTest, TheCardKeepsItsChangesByPageAndFollowsTheEditRule)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(3), u"Classique"_s);
    open(id);
    {
        const auto shownCard = cardOf(1);
        auto &card = *shownCard;
        changeSnapshot(1, [](PageStorageData &record) {
            record.note = u"Revoir la physiopathologie"_s;
            record.hasNote = true;
            record.isHidden = true;
            record.customAnswers = u"AB"_s;
            record.customQuestionType = u"QCM"_s;
        });
        EXPECT_EQ(card.note(), u"Revoir la physiopathologie"_s);
    }
    const auto againCard = cardOf(1);
    auto &again = *againCard;
    EXPECT_EQ(again.note(), u"Revoir la physiopathologie"_s);
    EXPECT_TRUE(again.hasNote());
    EXPECT_TRUE(again.isHidden());
    EXPECT_TRUE(again.isModified());
    const auto otherCard = cardOf(2);
    auto &other = *otherCard;
    EXPECT_FALSE(other.hasNote());
    EXPECT_FALSE(other.isModified());

    // "Modifier réponses" on a page never shown: its interaction is made, then the rule
    // asks for an answer first.
    const qint64 unseen = session().questions().at(2).id();
    const auto hasInteraction = [&] {
        return std::any_of(session().userInteractions().cbegin(), session().userInteractions().cend(),
                           [&](const UserInteractionModel &m) { return m.questionID == unseen; });
    };
    ASSERT_FALSE(hasInteraction());
    QSignalSpy sheets(&other, &NewSessionStartedCardQuestionState::sheetRequested);
    other.card()->chooseMenuEntry(CardMenuAction::EditAnswers);
    EXPECT_TRUE(hasInteraction());
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(toast(), u"Veuillez d'abord répondre à la question"_s);

    // A favourite list added after its sheet closed still shows for the rest of the session.
    changeSnapshot(2, [](PageStorageData &record) { record.listesFavoris = {ListesFavoris(4, u"Cardio"_s)}; });
    const auto laterCard = cardOf(2);
    auto &later = *laterCard;
    EXPECT_TRUE(later.hasFavourites());
}

TEST_F(PlayerViewStateTest, TheCardMenuOffersBothEntriesWithTheirIconsAndNoneOnAClinicalCasesTextPage)
{
    const QList<qint64> ids = oneCase();
    ASSERT_GE(ids.size(), 2);
    open(sessionroutes::createSession(backend(), demo, ids, u"Classique"_s));
    const auto entriesOf = [](const NewSessionStartedCardQuestionState &card) {
        QStringList shown;
        for (const CardMenuEntry &entry : card.card()->menuEntries())
            shown.append(entry.label + u" ("_s + entry.iconName + u')');
        return shown;
    };
    const auto textPage = cardOf(0);
    ASSERT_TRUE(textPage->isTextPage());
    EXPECT_EQ(entriesOf(*textPage), QStringList());
    const auto question = cardOf(1);
    ASSERT_FALSE(question->isTextPage());
    EXPECT_EQ(entriesOf(*question),
              (QStringList{u"Modifier réponses (edit)"_s, u"Cacher la question (visibility_off)"_s}));
    question->card()->changeRecord([](PageStorageData &record) { record.isHidden = true; });
    EXPECT_EQ(entriesOf(*question), (QStringList{u"Modifier réponses (edit)"_s, u"Rendre visible (visibility)"_s}));

    // The hide entry opens the player's hide-or-show sheet.
    QSignalSpy sheets(question.get(), &NewSessionStartedCardQuestionState::sheetRequested);
    question->card()->chooseMenuEntry(CardMenuAction::HideQuestion);
    ASSERT_EQ(sheets.count(), 1);
    EXPECT_EQ(sheets.first().first().toString(), NewSessionStartedCardQuestionState::hideSheet);
}

// --- The card's sheets --------------------------------------------------------------------

namespace {

// The sheets the card opened over the player: the overlay of each, in order.
struct OpenedSheets
{
    explicit OpenedSheets(NavigationService &navigation) : spy(&navigation, &NavigationService::overlayOpened) {}

    int count() const { return int(spy.size()); }
    int lastId() const { return spy.constLast().at(0).toInt(); }
    QString lastFile() const { return spy.constLast().at(1).toUrl().fileName(); }
    QObject *lastCard() const { return spy.constLast().at(2).toMap().value(u"card"_s).value<QObject *>(); }

    QSignalSpy spy;
};

}  // namespace

TEST_F(PlayerViewStateTest, AReportFromTheCardStopsTheClockUntilItsSheetHasClosedAndLastsForThePage)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    OpenedSheets sheets(navigation());
    auto card = cardOf(0);
    const qint64 question = card->questionId();
    tick(2);
    card->reportQuestion();
    ASSERT_EQ(sheets.count(), 1);
    EXPECT_EQ(sheets.lastFile(), u"ReportSheet.qml"_s);
    EXPECT_EQ(sheets.lastCard(), card->card());
    EXPECT_EQ(card->card()->tools()->customAnswers(), QuestionTools::CustomAnswers::session);
    EXPECT_EQ(clocks(), 0);

    // An empty text stays in the sheet; a text is sent trimmed and the card shows it reported.
    BottomSheetFlags flags;
    const auto reportSheet = sheetOf<ReportSheetState>(card->card(), &flags);
    runTask(reportSheet->report(u"   "_s));
    EXPECT_TRUE(reportSheet->fieldError());
    ASSERT_TRUE(snapshot(0));
    EXPECT_FALSE(snapshot(0)->isReported);
    runTask(reportSheet->report(u"  Proposition C ambiguë "_s));
    EXPECT_EQ(questiontools::report(backend(), demo, question).value_or(u"none"_s), u"Proposition C ambiguë"_s);
    EXPECT_TRUE(card->isReported());
    ASSERT_TRUE(snapshot(0));
    EXPECT_TRUE(snapshot(0)->isReported);
    EXPECT_FALSE(session().questions().at(0).isReported()) << "the session's record stays as loaded";
    EXPECT_EQ(clocks(), 0) << "stopped until the sheet has closed";
    navigation().closeOverlay(sheets.lastId());
    ASSERT_EQ(clocks(), 1);
    tick();
    EXPECT_EQ(player().clock()->elapsed(), 3);

    // A card made again for the page is reported: the toast, no sheet, the clock goes on.
    card.reset();
    const auto again = cardOf(0);
    EXPECT_TRUE(again->isReported());
    again->reportQuestion();
    EXPECT_EQ(sheets.count(), 1);
    EXPECT_EQ(toast(), u"Cette question est déjà signalée"_s);
    EXPECT_EQ(clocks(), 1);
}

TEST_F(PlayerViewStateTest, AnAnswerAfterItsSheetClosedStillLandsInTheCardAndItsSnapshot)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    OpenedSheets sheets(navigation());
    const auto card = cardOf(0);
    const qint64 question = card->questionId();
    const std::string path = "/questions/" + std::to_string(question);
    backend().setFault("POST", path + "/reportquestion", Fault{.delay = std::chrono::milliseconds(300)});
    backend().setFault("POST", path + "/hidequestion", Fault{.delay = std::chrono::milliseconds(300)});

    card->reportQuestion();
    BottomSheetFlags report;
    const auto reportSheet = sheetOf<ReportSheetState>(card->card(), &report);
    auto sending = reportSheet->report(u"Énoncé incomplet"_s);
    report.setClosed(true);
    navigation().closeOverlay(sheets.lastId());
    EXPECT_EQ(clocks(), 1);
    runTask(std::move(sending));

    card->hideOrShowQuestion();
    EXPECT_EQ(sheets.lastFile(), u"HideShowSheet.qml"_s);
    BottomSheetFlags hide;
    const auto hideSheet = sheetOf<HideShowSheetState>(card->card(), &hide);
    auto hiding = hideSheet->hideOrShow();
    hide.setClosed(true);
    navigation().closeOverlay(sheets.lastId());
    runTask(std::move(hiding));

    // The back-end took both; the card shows them and its page keeps them.
    EXPECT_EQ(questiontools::report(backend(), demo, question).value_or(u"none"_s), u"Énoncé incomplet"_s);
    EXPECT_TRUE(questiontools::isHidden(backend(), demo, question));
    EXPECT_TRUE(card->isReported());
    EXPECT_TRUE(card->isHidden());
    ASSERT_TRUE(snapshot(0));
    EXPECT_TRUE(snapshot(0)->isReported);
    EXPECT_TRUE(snapshot(0)->isHidden);
    EXPECT_EQ(clocks(), 1);
    // Nothing of the sheets' own: no toast of theirs, no sheet closed by them.
    EXPECT_EQ(sheets.count(), 2);
}

TEST_F(PlayerViewStateTest, ANoteAndAFavouriteListWaitForTheirSheetsAndShowAgainWhenThePageComesBack)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(3), u"Classique"_s);
    open(id);
    const qint64 listId = questiontools::addList(backend(), demo, u"Révisions cardio"_s);
    OpenedSheets sheets(navigation());
    qint64 question = 0;
    {
        const auto card = cardOf(0);
        question = card->questionId();
        card->showNote();
        EXPECT_EQ(sheets.lastFile(), u"NotesSheet.qml"_s);
        EXPECT_EQ(clocks(), 0);
        const int notesSheet = sheets.lastId();
        BottomSheetFlags notes;
        runTask(sheetOf<NotesSheetState>(card->card(), &notes)->loadNotes());
        EXPECT_FALSE(notes.loadError());
        EXPECT_FALSE(card->card()->hasNote());
        // The note editor opens over the notes sheet: the clock waits for the notes sheet.
        BottomSheetFlags editor;
        runTask(sheetOf<NoteEditorSheetState>(card->card(), &editor)->writeNote(u"Revoir la physiopathologie "_s));
        EXPECT_EQ(questiontools::note(backend(), demo, question).value_or(u"none"_s), u"Revoir la physiopathologie"_s);
        EXPECT_EQ(card->note(), u"Revoir la physiopathologie"_s);
        EXPECT_TRUE(card->hasNoteOrAttachments());
        EXPECT_EQ(clocks(), 0);
        navigation().closeOverlay(notesSheet);
        EXPECT_EQ(clocks(), 1);

        card->showFavoriteLists();
        EXPECT_EQ(sheets.lastFile(), u"FavoriteListsSheet.qml"_s);
        EXPECT_EQ(clocks(), 0);
        BottomSheetFlags lists;
        toggleList(*card->card(), &lists, listId);
        const auto held = questiontools::lists(backend(), demo);
        EXPECT_TRUE(std::any_of(held.cbegin(), held.cend(), [&](const FavouriteList &l) {
            return l.id == listId && l.questions.contains(question);
        }));
        EXPECT_TRUE(card->hasFavourites());
        navigation().closeOverlay(sheets.lastId());
        EXPECT_EQ(clocks(), 1);
    }

    // Away and back: the page's new card starts from its snapshot and the player's lists,
    // although the session's record has neither.
    player().next();
    player().previous();
    ASSERT_EQ(player().currentPage(), 0);
    EXPECT_FALSE(session().questions().at(0).hasNote());
    const auto again = cardOf(0);
    EXPECT_EQ(again->note(), u"Revoir la physiopathologie"_s);
    EXPECT_TRUE(again->hasFavourites());
    again->showNote();
    EXPECT_TRUE(again->card()->hasNote());
    EXPECT_EQ(again->card()->note(), u"Revoir la physiopathologie"_s);
    const QList<ListesFavoris> &shown = again->card()->listesFavoris();
    EXPECT_EQ(shown.size(), session().questions().at(0).listesFavoris().size() + 1);
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const ListesFavoris &l) { return l.id() == listId; }));
    // Another page keeps its own.
    EXPECT_FALSE(cardOf(1)->hasNoteOrAttachments());
}

// The page's card, the card its sheets run on and the page's record are one: a list toggled
// from the card's sheet is what the record, the card and the card made again for the page all
// show, and a change filed in the record shows on the card and in its open sheet at once.
TEST_F(PlayerViewStateTest, ThePagesCardItsSheetsAndItsRecordAreOne)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    const qint64 listId = questiontools::addList(backend(), demo, u"Révisions cardio"_s);
    OpenedSheets sheets(navigation());
    auto card = cardOf(0);
    const QList<ListesFavoris> own = session().questions().at(0).listesFavoris();
    ASSERT_TRUE(snapshot(0));
    EXPECT_EQ(snapshot(0)->listesFavoris, own);

    card->showFavoriteLists();
    EXPECT_EQ(sheets.lastCard(), card->card());
    BottomSheetFlags lists;
    toggleList(*card->card(), &lists, listId);
    navigation().closeOverlay(sheets.lastId());
    ASSERT_EQ(snapshot(0)->listesFavoris.size(), own.size() + 1);
    EXPECT_EQ(snapshot(0)->listesFavoris.constLast().id(), listId);
    EXPECT_EQ(card->card()->listesFavoris(), snapshot(0)->listesFavoris);
    EXPECT_TRUE(card->hasFavourites());

    // The page leaves the view and comes back: its new card reads the same record.
    card.reset();
    player().next();
    player().previous();
    card = cardOf(0);
    EXPECT_EQ(card->card()->listesFavoris(), snapshot(0)->listesFavoris);
    EXPECT_TRUE(card->hasFavourites());

    // A change filed in the record, with the lists sheet open on the card.
    card->showFavoriteLists();
    QuestionCardState *const shown = card->card();
    EXPECT_EQ(sheets.lastCard(), shown);
    QSignalSpy cardChanged(card.get(), &NewSessionStartedCardQuestionState::changed);
    changeSnapshot(0, [](PageStorageData &record) {
        record.listesFavoris.clear();
        record.note = u"Revoir la sémiologie"_s;
        record.hasNote = true;
    });
    EXPECT_FALSE(cardChanged.isEmpty());
    EXPECT_EQ(card->card(), shown);
    EXPECT_EQ(shown->listesFavorisCount(), 0);
    EXPECT_FALSE(card->hasFavourites());
    EXPECT_EQ(shown->note(), u"Revoir la sémiologie"_s);
    EXPECT_TRUE(card->hasNoteOrAttachments());
    navigation().closeOverlay(sheets.lastId());
}

TEST_F(PlayerViewStateTest, CustomAnswersAndHidingLeaveTheClockAloneAndLastForThePage)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    OpenedSheets sheets(navigation());
    auto card = cardOf(0);
    const QuestionModel loaded = current();
    const qint64 question = loaded.id();

    // Hidden, then shown: the clock runs throughout.
    card->hideOrShowQuestion();
    EXPECT_EQ(sheets.lastFile(), u"HideShowSheet.qml"_s);
    EXPECT_EQ(clocks(), 1);
    BottomSheetFlags hide;
    runTask(sheetOf<HideShowSheetState>(card->card(), &hide)->hideOrShow());
    EXPECT_TRUE(questiontools::isHidden(backend(), demo, question));
    EXPECT_TRUE(card->isHidden());
    navigation().closeOverlay(sheets.lastId());
    card.reset();
    card = cardOf(0);
    EXPECT_TRUE(card->isHidden()) << "the menu offers \"Rendre visible\"";
    card->hideOrShowQuestion();
    BottomSheetFlags show;
    runTask(sheetOf<HideShowSheetState>(card->card(), &show)->hideOrShow());
    EXPECT_FALSE(questiontools::isHidden(backend(), demo, question));
    EXPECT_FALSE(card->isHidden());
    navigation().closeOverlay(sheets.lastId());
    EXPECT_EQ(clocks(), 1);

    // Answered first, then the editor: a set of letters other than the key.
    tickAnswer();
    player().handleKey(Qt::Key_Return);
    const int opened = sheets.count();
    card->editAnswers();
    ASSERT_EQ(sheets.count(), opened + 1);
    EXPECT_EQ(sheets.lastFile(), u"CustomAnswerEditorSheet.qml"_s);
    BottomSheetFlags save;
    auto editor = sheetOf<CustomAnswersSheetState>(card->card(), &save);
    EXPECT_EQ(editor->editorTypeLabel(), NewSessionStartedViewState::questionType(loaded.type()));
    const QStringList present = card->card()->presentLetters();
    QStringList chosen = present.mid(0, 2);
    if (CustomAnswersSheetState::answerToSend(chosen, loaded.correctAnswers()).isEmpty())
        chosen = present.mid(0, 3);
    const QString sent = CustomAnswersSheetState::answerToSend(chosen, loaded.correctAnswers());
    ASSERT_FALSE(sent.isEmpty());
    editor->toggleLetter(chosen.at(0));
    // A toggle sets the label at once and files it, before any save.
    EXPECT_EQ(editor->editorTypeLabel(), u"QCS"_s);
    EXPECT_EQ(card->customQuestionType(), u"QCS"_s);
    EXPECT_EQ(snapshot(0)->customQuestionType, u"QCS"_s);
    EXPECT_TRUE(card->customAnswers().isEmpty());
    for (const QString &letter : chosen.mid(1))
        editor->toggleLetter(letter);
    EXPECT_EQ(snapshot(0)->customQuestionType, u"QCM"_s);
    runTask(editor->save());
    EXPECT_EQ(questiontools::customAnswer(backend(), demo, question).value_or(u"none"_s), sent);
    EXPECT_EQ(card->customAnswers(), sent);
    EXPECT_TRUE(card->isModified());
    EXPECT_EQ(snapshot(0)->customAnswers, sent);
    EXPECT_EQ(toast(), u"Vos modifications prendront effet dans les prochaines sessions"_s);
    EXPECT_EQ(session().questions().at(0).customAnswers(), loaded.customAnswers()) << "the session judges as loaded";
    navigation().closeOverlay(sheets.lastId());

    // Two letters, one unticked, closed unsaved: a single choice, the saved letters kept.
    card->editAnswers();
    BottomSheetFlags unsaved;
    editor = sheetOf<CustomAnswersSheetState>(card->card(), &unsaved);
    EXPECT_EQ(editor->selectedLetters().size(), chosen.size());
    for (const QString &letter : chosen.mid(1))
        editor->toggleLetter(letter);
    navigation().closeOverlay(sheets.lastId());
    EXPECT_EQ(card->customQuestionType(), u"QCS"_s);
    EXPECT_EQ(snapshot(0)->customQuestionType, u"QCS"_s);
    EXPECT_EQ(card->customAnswers(), sent);

    // The key's own letters: an empty answer is sent, with no toast.
    showToast(u"repère"_s);
    card->editAnswers();
    BottomSheetFlags back;
    editor = sheetOf<CustomAnswersSheetState>(card->card(), &back);
    const QStringList saved = editor->selectedLetters();
    for (const QString &letter : saved)
        editor->toggleLetter(letter);
    for (const QChar letter : loaded.correctAnswers())
        editor->toggleLetter(QString(letter));
    runTask(editor->save());
    EXPECT_FALSE(questiontools::customAnswer(backend(), demo, question).has_value());
    EXPECT_TRUE(card->customAnswers().isEmpty());
    EXPECT_FALSE(card->isModified());
    EXPECT_TRUE(snapshot(0)->customAnswers.isEmpty());
    EXPECT_EQ(toast(), u"repère"_s);
    navigation().closeOverlay(sheets.lastId());
    EXPECT_EQ(clocks(), 0) << "answered: the clock stays stopped";
}

// The photo strip of a page's notes sheet opens where it was left while the page's card lives;
// the card made again for the page, after the page went out of view, starts it at the
// beginning (a list's card keeps the place in its record instead).
TEST_F(PlayerViewStateTest, ThePhotoStripOpensWhereItWasLeftOnlyWhileThePagesCardLives)
{
    open(sessionroutes::createSession(backend(), demo, plainQuestions(9), u"Classique"_s));
    // Where the strip of the card's notes sheet opens, on a strip that can scroll 1000 units.
    const auto opening = [](QuestionCardState *card) {
        BottomSheetFlags notes;
        return sheetOf<NotesSheetState>(card, &notes)->stripRestoreOffset(1000);
    };
    auto card = cardOf(0);
    {
        BottomSheetFlags notes;
        const auto sheet = sheetOf<NotesSheetState>(card->card(), &notes);
        EXPECT_EQ(sheet->stripRestoreOffset(1000), 0);
        sheet->stripRestored();
        sheet->stripScrolled(300);
    }
    EXPECT_EQ(opening(card->card()), 300) << "the same card's sheet opened again";

    // Away eight pages and back: the view hands the card on, which makes the page's card again.
    card->setPageIndex(8);
    EXPECT_EQ(opening(card->card()), 0) << "another page";
    card->setPageIndex(0);
    EXPECT_EQ(opening(card->card()), 0);
    EXPECT_EQ(opening(cardOf(0)->card()), 0);
    ASSERT_TRUE(snapshot(0));
    EXPECT_EQ(snapshot(0)->photoStripOffset, 0) << "the page's record keeps no place";
}

TEST_F(PlayerViewStateTest, APhotoUploadedWhileThePageIsShownIsFiledButOneEndingAfterTheCardLeftIsNot)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(u"cliche.jpg"_s);
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(questiontools::samplePhoto(64, 48, 3));
    }
    locator().registerLazySingleton<ImagePickerService>([picture] {
        auto dialog = std::make_unique<FakeImageFileDialog>();
        dialog->chosenPath = picture;
        return new ImagePickerService(std::make_unique<FakePhotoPicker>(), std::move(dialog));
    });
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    OpenedSheets sheets(navigation());

    // From the notes sheet: the photo joins the note and the page's snapshot.
    auto card = cardOf(0);
    const qint64 question = card->questionId();
    card->showNote();
    BottomSheetFlags notes;
    runTask(sheetOf<NotesSheetState>(card->card(), &notes)->loadNotes());
    runTask(sheetOf<NotesSheetState>(card->card(), &notes)->upload(ImagePickerSource::Gallery));
    EXPECT_EQ(questiontools::photoIds(backend(), demo, question).size(), 1);
    EXPECT_EQ(session().tools()->attachmentIds().size(), 1);
    EXPECT_TRUE(card->hasAttachments());
    ASSERT_TRUE(snapshot(0));
    EXPECT_TRUE(snapshot(0)->hasAttachments);
    navigation().closeOverlay(sheets.lastId());

    // The next page's upload ends after its card has gone: the back-end and the session's
    // photo ids have it, the page's snapshot does not.
    player().next();
    card = cardOf(1);
    const qint64 second = card->questionId();
    card->showNote();
    auto secondNotes = sheetOf<NotesSheetState>(card->card(), &notes);
    runTask(secondNotes->loadNotes());
    backend().setFault("POST", "/notes/" + std::to_string(second) + "/attachments",
                       Fault{.delay = std::chrono::milliseconds(300)});
    auto uploading = secondNotes->upload(ImagePickerSource::Gallery);
    navigation().closeOverlay(sheets.lastId());
    card.reset();
    runTask(std::move(uploading));
    EXPECT_EQ(questiontools::photoIds(backend(), demo, second).size(), 1);
    EXPECT_EQ(session().tools()->attachmentIds().size(), 1);
    ASSERT_TRUE(snapshot(1));
    EXPECT_FALSE(snapshot(1)->hasAttachments);
    EXPECT_FALSE(cardOf(1)->hasAttachments());
}

TEST_F(PlayerViewStateTest, TheNotesSheetStaysUnderThePhotoViewerAndTheClockStaysStopped)
{
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(2), u"Classique"_s);
    open(id);
    OpenedSheets sheets(navigation());
    const auto card = cardOf(0);
    const qint64 question = card->questionId();
    questiontools::addPhoto(backend(), demo, question, questiontools::samplePhoto(64, 48, 5));
    card->showNote();
    const int notesSheet = sheets.lastId();
    BottomSheetFlags notes;
    const auto notesState = sheetOf<NotesSheetState>(card->card(), &notes);
    runTask(notesState->loadNotes());
    ASSERT_EQ(session().tools()->attachmentIds().size(), 1);
    backend().clearRequests();

    // The photo tile: the viewer's route above the notes sheet, which stays open under it.
    auto viewing = notesState->viewPhoto(0);
    EXPECT_EQ(navigation().currentRouteName(), u"newSessionAttachmentFullScreen"_s);
    EXPECT_TRUE(navigation().isOverlayOpen(notesSheet));
    EXPECT_FALSE(notes.isClosed());
    EXPECT_EQ(clocks(), 0);
    // Back from the viewer, the same sheet is there, its photo ids not asked again.
    navigation().pop();
    runTask(std::move(viewing));
    EXPECT_TRUE(navigation().isOverlayOpen(notesSheet));
    EXPECT_EQ(sheets.count(), 1);
    EXPECT_TRUE(backend().requests().empty());
    EXPECT_EQ(clocks(), 0);
    navigation().closeOverlay(notesSheet);
    EXPECT_EQ(clocks(), 1);
}

// --- The player's save killed at any moment ---------------------------------------------

namespace {
const char childFolderVariable[] = "KAVRO_PLAYER_CHILD_FOLDER";
}  // namespace

// Run by TheSaveOfAKilledPlayerIsTheLastOneOrTheNextWhole in a process of its own: the player
// counts one more second and saves, for ever, reporting each save once it has completed.
TEST_F(PlayerViewStateTest, SavesUntilKilled)
{
    if (!qEnvironmentVariableIsSet(childFolderVariable))
        GTEST_SKIP() << "only run as the child of TheSaveOfAKilledPlayerIsTheLastOneOrTheNextWhole";
    const QString folder = qEnvironmentVariable(childFolderVariable);
    AppPaths::setPrivateTempDirForTesting(folder);
    locator().registerLazySingleton<LocalStorageService>(
        [folder] { return new FileLocalStorage(folder + "/../store.json"); });
    const qint64 id = sessionroutes::createSession(backend(), demo, plainQuestions(40), u"Classique"_s);
    open(id);
    for (int k = 1;; ++k) {
        tick();
        runTask(player().windowGuard()->saveResumeSessionData());
        // A player that did not load, or whose clock did not tick, saved nothing worth
        // reporting: the parent then hears of no save at all.
        if (HasFailure())
            return;
        std::printf("saved %d\n", k);
        std::fflush(stdout);
    }
}

TEST_F(PlayerViewStateTest, TheSaveOfAKilledPlayerIsTheLastOneOrTheNextWhole)
{
    QTemporaryDir root;
    const QString folder = root.filePath(u"private"_s);
    QDir().mkpath(folder);
    testsupport::SaveKiller killer(std::chrono::milliseconds(60));
    for (int round = 0; round < 4; ++round) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childFolderVariable), folder);
        const testsupport::SaveKiller::Kill kill = killer.killWhileSaving(u"PlayerViewStateTest.SavesUntilKilled"_s,
                                                                          environment, 0);
        SCOPED_TRACE(kill.description);
        ASSERT_TRUE(kill.started) << "the child never saved";
        const int lastReported = int(kill.lastReported);
        // As after a restart: the keys and the interactions file describe one save, the last
        // one reported or the one that was running.
        AppPaths::setPrivateTempDirForTesting(folder);
        FileLocalStorage store(root.filePath(u"store.json"_s));
        ResumeSessionService service(&store);
        EXPECT_EQ(runTask(service.getResumeSessionLastPage()).value_or(-1), 0);
        const QList<UserInteractionModel> interactions = decodeRecords<UserInteractionModel>(
            QJsonDocument::fromJson(runTask(service.readDataFromLocalFile(ResumeSessionService::userInteractionsFile())))
                .array());
        ASSERT_FALSE(interactions.isEmpty());
        EXPECT_GE(interactions.constFirst().duration, lastReported);
        EXPECT_LE(interactions.constFirst().duration, lastReported + 1);
        AppPaths::setPrivateTempDirForTesting({});
    }
}
