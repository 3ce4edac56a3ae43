/*
 * Exercises NavigationService, which keeps a stack of routes and a stack of overlays opened over
 * them. Each route has an id, its arguments, an optional controller and a PageStorage. The tests
 * call navigations directly and watch routePushed, routePopped and overlayClosed through signal
 * spies; results that arrive later come as QCoro tasks, which runTask drives to completion. They
 * pin the ordering rules: the first route is never popped, overlays close before routes and leave
 * with the route they opened over, and waiters of removed routes or overlays complete with an
 * invalid QVariant. Route registrations are shared across tests, so any test that registers its
 * own routes clears them at its end.
 */
#include "core/navigation/navigation_service.h"
#include "core/navigation/page_storage.h"

#include "back_road_pages.h"
#include "core/controllers/base_controller.h"
#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/question_images_full_screen_arguments.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

using testsupport::runTask;

namespace {

// Builds the QStringList that routeNames() is compared with.
const QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out.append(QString::fromLatin1(n));
    return out;
}

// Removed controllers and storages are only expected to disappear after deferred deletion.
// Delivering the DeferredDelete events here lets the QPointer checks see them gone without running
// an event loop.
void deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class NavigationServiceTest : public ::testing::Test
{
protected:
    void pushAll(std::initializer_list<const char *> list)
    {
        for (const char *n : list)
            navigation.pushNamed(QString::fromLatin1(n));
    }

    // gtest builds a new fixture for each TEST_F, so every test starts with an empty stack.
    NavigationService navigation;
};

TEST_F(NavigationServiceTest, PopsRoutesButNeverTheFirst)
{
    pushAll({"splash", "introScreen", "login"});
    QSignalSpy popped(&navigation, &NavigationService::routePopped);
    navigation.pop();
    EXPECT_EQ(navigation.routeNames(), names({"splash", "introScreen"}));
    navigation.pop();
    // This third pop finds splash alone and does nothing, which is why the spy counts 2 pops for 3
    // calls.
    navigation.pop();
    EXPECT_EQ(navigation.routeNames(), names({"splash"}));
    EXPECT_FALSE(navigation.canPop());
    EXPECT_EQ(popped.count(), 2);
}

TEST_F(NavigationServiceTest, ReplacingNavigationsCutTheStackThenPush)
{
    struct Case
    {
        const char *label;
        // A pointer to member lets one loop run all four navigations against the same starting
        // stack.
        void (NavigationService::*navigate)(const QString &, const QVariantMap &);
        QStringList expected;
        // keptDepth is the number of routes left under the new one, which routePushed sends as its
        // second argument. For example, replacement drops myNotes from the four routes and keeps
        // 3.
        int keptDepth;
    };
    const Case cases[] = {
        {"replacement", &NavigationService::pushReplacementNamed, names({"splash", "home", "myLists", "target"}), 3},
        {"untilFirst", &NavigationService::pushNamedAndRemoveUntilFirst, names({"splash", "target"}), 1},
        {"removeAll", &NavigationService::pushNamedAndRemoveAll, names({"target"}), 0},
        {"push", &NavigationService::pushNamed, names({"splash", "home", "myLists", "myNotes", "target"}), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own service, so every navigation starts from the same four routes.
        NavigationService nav;
        for (const char *n : {"splash", "home", "myLists", "myNotes"})
            nav.pushNamed(QString::fromLatin1(n));
        QSignalSpy pushed(&nav, &NavigationService::routePushed);
        (nav.*c.navigate)(QStringLiteral("target"), {});
        EXPECT_EQ(nav.routeNames(), c.expected);
        ASSERT_EQ(pushed.count(), 1);
        EXPECT_EQ(pushed.at(0).at(1).toInt(), c.keptDepth);
        EXPECT_EQ(nav.currentRouteName(), QStringLiteral("target"));
    }
}

TEST_F(NavigationServiceTest, PageGetsArgumentsOrTheUnknownName)
{
    QSignalSpy pushed(&navigation, &NavigationService::routePushed);
    const QVariantMap arguments{{QStringLiteral("email"), QStringLiteral("a@b.dz")}};
    navigation.pushNamed(QStringLiteral("splash"), arguments);
    navigation.pushNamed(QStringLiteral("nowhere"), arguments);

    // Argument 4 of routePushed is the page's property map. A known route receives its arguments
    // under routeArguments, while an unknown one receives only its routeName.
    const QVariantMap known = pushed.at(0).at(4).toMap();
    const QVariantMap unknown = pushed.at(1).at(4).toMap();
    // The routeArguments check is made only when generateRoute reports splash as defined, that is,
    // when its page is built in.
    if (NavigationRouter::generateRoute(QStringLiteral("splash")).isDefined) {
        EXPECT_EQ(known.value(QStringLiteral("routeArguments")).toMap(), arguments);
    }
    EXPECT_EQ(unknown, (QVariantMap{{QStringLiteral("routeName"), QStringLiteral("nowhere")}}));
    // Argument 2 is the page URL, so an unknown name shows the fallback page.
    EXPECT_EQ(pushed.at(1).at(2).toUrl(), NavigationRouter::undefinedRoutePage());
}

TEST_F(NavigationServiceTest, ResultRouteCompletesWithThePoppedValue)
{
    pushAll({"home"});
    auto task = navigation.pushNamedForResult(QStringLiteral("myLists"));
    // A pop carrying a value completes the waiting task with that value and removes myLists.
    navigation.pop(QVariant(42));
    EXPECT_EQ(runTask(std::move(task)), QVariant(42));
    EXPECT_EQ(navigation.routeNames(), names({"home"}));
}

TEST_F(NavigationServiceTest, ResultRouteRemovedByAnotherNavigationCompletesEmpty)
{
    pushAll({"home"});
    auto task = navigation.pushNamedForResult(QStringLiteral("myLists"));
    navigation.pushReplacementNamed(QStringLiteral("myNotes"));
    // The replacement removes myLists without a pop value, so its waiter completes with an invalid
    // QVariant instead of waiting forever.
    EXPECT_FALSE(runTask(std::move(task)).isValid());
}

TEST_F(NavigationServiceTest, OverlaysCloseBeforeRoutesPop)
{
    pushAll({"home", "myLists"});
    QSignalSpy closed(&navigation, &NavigationService::overlayClosed);
    const int sheet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    // The third argument, false, opens the dialog as not dismissible; openOverlay returns the id
    // that later calls use.
    const int dialog = navigation.openOverlay(QStringLiteral("qrc:/Dialog.qml"), {}, false);
    auto dialogResult = navigation.overlayResult(dialog);

    // With overlays open, pop closes the topmost one, even a dialog that back cannot dismiss, and
    // hands it "ok". myLists is left in place.
    navigation.pop(QStringLiteral("ok"));
    EXPECT_EQ(runTask(std::move(dialogResult)), QVariant(QStringLiteral("ok")));
    EXPECT_FALSE(navigation.isOverlayOpen(dialog));
    EXPECT_TRUE(navigation.isOverlayOpen(sheet));

    navigation.closeTopmost();
    EXPECT_FALSE(navigation.isOverlayOpen(sheet));
    EXPECT_EQ(navigation.routeNames(), names({"home", "myLists"}));
    // With no overlay left, closeTopmost pops the route instead. The spy shows the close order:
    // dialog, then sheet.
    navigation.closeTopmost();
    EXPECT_EQ(navigation.routeNames(), names({"home"}));
    ASSERT_EQ(closed.count(), 2);
    EXPECT_EQ(closed.at(0).at(0).toInt(), dialog);
    EXPECT_EQ(closed.at(1).at(0).toInt(), sheet);
}

TEST_F(NavigationServiceTest, ARoutePushedOverASheetStandsAboveItUntilItLeaves)
{
    pushAll({"home", "myNotes"});
    const int notes = navigation.openOverlay(QStringLiteral("qrc:/NotesSheet.qml"));
    // The viewer's route may require its record, so it is pushed with a valid
    // AttachmentsFullScreenArguments map; the sheet stays open under it.
    navigation.pushNamed(QStringLiteral("attachmentFullScreen"), AttachmentsFullScreenArguments(1, 7).toVariantMap());
    EXPECT_TRUE(navigation.isOverlayOpen(notes));
    // A confirmation over the viewer is the topmost; then the viewer; then the sheet again.
    const int confirmation = navigation.openOverlay(QStringLiteral("qrc:/Confirmation.qml"));
    EXPECT_TRUE(navigation.handleBack());
    EXPECT_FALSE(navigation.isOverlayOpen(confirmation));
    EXPECT_EQ(navigation.currentRouteName(), QStringLiteral("attachmentFullScreen"));
    // The second back pops the viewer and shows the sheet it covered again.
    EXPECT_TRUE(navigation.handleBack());
    EXPECT_EQ(navigation.routeNames(), names({"home", "myNotes"}));
    EXPECT_TRUE(navigation.isOverlayOpen(notes));
    // The sheet is now topmost, so pop closes it instead of removing myNotes.
    navigation.pop();
    EXPECT_FALSE(navigation.isOverlayOpen(notes));
    EXPECT_EQ(navigation.routeNames(), names({"home", "myNotes"}));
}

TEST_F(NavigationServiceTest, OverlaysLeaveWithTheRouteTheyOpenedOver)
{
    pushAll({"home", "myNotes"});
    const int notes = navigation.openOverlay(QStringLiteral("qrc:/NotesSheet.qml"));
    auto viewer = navigation.pushNamedForResult(QStringLiteral("attachmentFullScreen"),
                                                AttachmentsFullScreenArguments(0, 7).toVariantMap());
    const int confirmation = navigation.openOverlay(QStringLiteral("qrc:/Confirmation.qml"));
    auto confirmed = navigation.overlayResult(confirmation);
    QSignalSpy closed(&navigation, &NavigationService::overlayClosed);

    // A replacement of the viewer takes its confirmation along, not the sheet under it.
    navigation.pushReplacementNamed(QStringLiteral("questionImagesFullScreen"),
                                    QuestionImagesFullScreenArguments(0, 7, {QStringLiteral("a.png")}).toVariantMap());
    // The replacement removes the viewer, so both its own waiter and its confirmation's waiter
    // complete empty.
    EXPECT_FALSE(runTask(std::move(viewer)).isValid());
    EXPECT_FALSE(runTask(std::move(confirmed)).isValid());
    // Only the confirmation closes, and only once; the sheet opened before the viewer belongs to
    // myNotes.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), confirmation);
    EXPECT_TRUE(navigation.isOverlayOpen(notes));

    // A pop of the route over the sheet hands its result to the route's waiter.
    auto images = navigation.pushNamedForResult(QStringLiteral("attachmentFullScreen"),
                                                AttachmentsFullScreenArguments(0, 7).toVariantMap());
    navigation.openOverlay(QStringLiteral("qrc:/Confirmation.qml"));
    // The first pop closes the new confirmation; the second pops the viewer with "done".
    navigation.pop();
    navigation.pop(QStringLiteral("done"));
    EXPECT_EQ(runTask(std::move(images)), QVariant(QStringLiteral("done")));
    EXPECT_TRUE(navigation.isOverlayOpen(notes));
}

TEST_F(NavigationServiceTest, ClosingAnOverlayTwiceOrLateIsHarmless)
{
    pushAll({"home"});
    const int sheet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    navigation.closeOverlay(sheet, 1);
    QSignalSpy closed(&navigation, &NavigationService::overlayClosed);
    // The sheet is already closed, so this second close, with result 2, emits nothing.
    navigation.closeOverlay(sheet, 2);
    EXPECT_EQ(closed.count(), 0);
    // A result asked for after the close completes empty; the earlier result 1 is not kept for it.
    EXPECT_FALSE(runTask(navigation.overlayResult(sheet)).isValid());
    EXPECT_EQ(navigation.routeNames(), names({"home"}));
}

// A request that runs until the test opens `gate`, then answers, or fails on "fails".
QCoro::Task<int> heldRequest(QFuture<QString> gate)
{
    // Awaiting the QFuture suspends the request until the test opens the gate with an outcome
    // string.
    const QString outcome = co_await gate;
    if (outcome == QStringLiteral("fails"))
        throw std::runtime_error("refused");
    co_return 1;
}

TEST_F(NavigationServiceTest, OnlyTheOverlaysWhoseRequestsStillRunCloseAsSending)
{
    // With none, the sheet sends nothing; with running, its request is still waiting; answered and
    // failed requests finish before closeSendingOverlays.
    enum class Request { none, running, answered, failed };
    pushAll({"home"});
    for (const Request request : {Request::none, Request::running, Request::answered, Request::failed}) {
        SCOPED_TRACE(int(request));
        const int sheet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
        testsupport::Gate gate;
        std::optional<QCoro::Task<int>> sent;
        // sentFromOverlay ties the request to the sheet and passes the request's result, or its
        // exception, through to the caller.
        if (request != Request::none)
            sent.emplace(navigation.sentFromOverlay(sheet, heldRequest(gate.outcome())));
        if (request == Request::answered) {
            gate.open(QStringLiteral("answers"));
            EXPECT_EQ(runTask(std::move(*sent)), 1);
        } else if (request == Request::failed) {
            gate.open(QStringLiteral("fails"));
            EXPECT_THROW(runTask(std::move(*sent)), std::runtime_error);
        }

        navigation.closeSendingOverlays();

        // Only a request that is still running makes its sheet count as sending. A finished,
        // failed or absent request leaves the sheet open.
        EXPECT_EQ(navigation.isOverlayOpen(sheet), request != Request::running);
        EXPECT_EQ(navigation.routeNames(), names({"home"}));
        if (request == Request::running) {
            gate.open(QStringLiteral("answers"));
            // The request outlives its sheet's closing and still answers 1.
            EXPECT_EQ(runTask(std::move(*sent)), 1);
        }
        // Each loop closes its sheet so the next one starts with no overlays; closing one that is
        // already closed is harmless.
        navigation.closeOverlay(sheet);
    }
}

TEST_F(NavigationServiceTest, SendingOverlaysCloseTopmostFirstAndOnlyThey)
{
    pushAll({"home"});
    const int lower = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    const int quiet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    const int upper = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    testsupport::Gate gate;
    QCoro::Task<int> fromLower = navigation.sentFromOverlay(lower, heldRequest(gate.outcome()));
    QCoro::Task<int> fromUpper = navigation.sentFromOverlay(upper, heldRequest(gate.outcome()));
    // A second request from upper must not make upper close twice.
    QCoro::Task<int> againFromUpper = navigation.sentFromOverlay(upper, heldRequest(gate.outcome()));
    QSignalSpy closed(&navigation, &NavigationService::overlayClosed);

    navigation.closeSendingOverlays();

    // Exactly two closes, topmost first: upper, then lower. quiet never sent anything, so it stays
    // open.
    ASSERT_EQ(closed.count(), 2);
    EXPECT_EQ(closed[0][0].toInt(), upper);
    EXPECT_EQ(closed[1][0].toInt(), lower);
    EXPECT_TRUE(navigation.isOverlayOpen(quiet));
    // Their requests run on, and end without touching what is open now.
    gate.open(QStringLiteral("answers"));
    // 1 + 1 + 1 = 3: every wrapped task completes normally after its overlay has closed.
    EXPECT_EQ(runTask(std::move(fromLower)) + runTask(std::move(fromUpper)) + runTask(std::move(againFromUpper)), 3);
    EXPECT_TRUE(navigation.isOverlayOpen(quiet));
    // All the requests have finished, so no overlay counts as sending any more and quiet is left
    // alone.
    navigation.closeSendingOverlays();
    EXPECT_TRUE(navigation.isOverlayOpen(quiet));
}

TEST_F(NavigationServiceTest, RemovingEverythingClosesOverlaysWithoutResult)
{
    pushAll({"home", "myLists"});
    const int sheet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    auto result = navigation.overlayResult(sheet);
    // Removing every route also closes the sheet, whose waiter completes empty. introScreen is
    // then the only route, so canPop is false.
    navigation.pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    EXPECT_FALSE(runTask(std::move(result)).isValid());
    EXPECT_FALSE(navigation.isOverlayOpen(sheet));
    EXPECT_FALSE(navigation.canPop());
}

TEST_F(NavigationServiceTest, PopUntilFirstLeavesTheFirstRouteInOneStep)
{
    // The route that leaves is one of the test's own, with a transition of its own.
    NavigationRouter::registerRoute(
        {QStringLiteral("newSessionCourseFilter"), NavigationRouter::undefinedRoutePage(), PageKind::IosStyle});
    const auto forget = qScopeGuard([] { NavigationRouter::clearRoutes(); });
    pushAll({"home", "newSessionModuleSelect", "newSessionCourseSelect"});
    auto covered = navigation.pushNamedForResult(QStringLiteral("newSessionCourseFilter"));
    const int sheet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    QSignalSpy popped(&navigation, &NavigationService::routePopped);

    // Three routes and the sheet leave, but routePopped fires once. It carries depth 1 and the
    // kind of the topmost route that left.
    navigation.popUntilFirst();
    EXPECT_EQ(navigation.routeNames(), names({"home"}));
    EXPECT_FALSE(navigation.isOverlayOpen(sheet));
    EXPECT_FALSE(runTask(std::move(covered)).isValid());
    ASSERT_EQ(popped.count(), 1);
    EXPECT_EQ(popped.at(0).at(1).toInt(), 1);
    EXPECT_EQ(popped.at(0).at(2).value<PageKind>(), PageKind::IosStyle);

    // With the first route alone, popUntilFirst does nothing and emits nothing.
    navigation.popUntilFirst();
    EXPECT_EQ(popped.count(), 1);
    EXPECT_EQ(navigation.routeNames(), names({"home"}));
}

TEST_F(NavigationServiceTest, CurrentRouteArgumentsAreThoseOfTheTopmostRoute)
{
    const QVariantMap arguments{{QStringLiteral("sessionId"), 345}};
    // With no route on the stack, the current arguments are an empty map.
    EXPECT_TRUE(navigation.currentRouteArguments().isEmpty());
    navigation.pushNamed(QStringLiteral("home"));
    navigation.pushNamed(QStringLiteral("newSessionStarted"), arguments);
    EXPECT_EQ(navigation.currentRouteArguments(), arguments);
    navigation.pop();
    // Once newSessionStarted is popped, home is on top, and home was pushed without arguments.
    EXPECT_TRUE(navigation.currentRouteArguments().isEmpty());
}

TEST_F(NavigationServiceTest, ARouteStaysOpenUntilANavigationRemovesIt)
{
    // With an empty stack, currentRouteId is 0.
    EXPECT_EQ(navigation.currentRouteId(), 0);
    pushAll({"home", "newSessionCourseFilter"});
    const int filter = navigation.currentRouteId();
    EXPECT_TRUE(navigation.isRouteOpen(filter));
    navigation.pushNamed(QStringLiteral("newSessionStarted"));
    EXPECT_TRUE(navigation.isRouteOpen(filter)) << "covered, not removed";
    navigation.pop();
    navigation.pushReplacementNamed(QStringLiteral("newSessionCourseFilter"));
    // isRouteOpen follows the id, not the name, so the replacement gets a new id even though the
    // name is the same.
    EXPECT_FALSE(navigation.isRouteOpen(filter)) << "a route of the same name is another route";
    EXPECT_NE(navigation.currentRouteId(), filter);
}

TEST_F(NavigationServiceTest, EachRouteKeepsItsOwnPageStorageForItsLife)
{
    pushAll({"home", "myLists"});
    const int lists = navigation.currentRouteId();
    // The QPointer shows later whether the storage object itself has been destroyed, not just
    // whether the lookup fails.
    QPointer<PageStorage> listsStorage = navigation.pageStorage(lists);
    ASSERT_TRUE(listsStorage);
    listsStorage->writeState(QStringLiteral("question/7"), 42);

    // Covered by another route: the value waits for the route to show again.
    navigation.pushNamed(QStringLiteral("listQuestions"));
    const int questions = navigation.currentRouteId();
    ASSERT_TRUE(navigation.pageStorage(questions));
    EXPECT_NE(navigation.pageStorage(questions), listsStorage.data());
    // Storage belongs to a route, not to the page type: the new route starts without the key
    // written above.
    EXPECT_FALSE(navigation.pageStorage(questions)->contains(QStringLiteral("question/7")));
    navigation.pop();
    // After its route is removed, a lookup by that route's id returns null.
    EXPECT_FALSE(navigation.pageStorage(questions)) << "gone with its route";
    EXPECT_EQ(navigation.pageStorage(lists)->readState(QStringLiteral("question/7")).toInt(), 42);

    // A route of the same name opened again starts empty; the storage of the one that left goes.
    navigation.pushReplacementNamed(QStringLiteral("myLists"));
    // The replaced route's id stops resolving at once, but its object only goes when the deferred
    // deletions below run.
    EXPECT_FALSE(navigation.pageStorage(lists));
    EXPECT_EQ(navigation.pageStorage(navigation.currentRouteId())->count(), 0);
    deleteDeferred();
    EXPECT_FALSE(listsStorage);
}

TEST_F(NavigationServiceTest, RouteWithoutItsRecordIsRefused)
{
    // Routes of the test's own that require their records, on a page the core holds.
    const QUrl page = NavigationRouter::undefinedRoutePage();
    // requiring<T> makes the route refuse arguments that T::fromVariantMap rejects; the records
    // test shows an empty map and a text index are both rejected.
    NavigationRouter::registerRoute(
        RouteRegistration{QStringLiteral("attachmentFullScreen"), page}.requiring<AttachmentsFullScreenArguments>());
    NavigationRouter::registerRoute(RouteRegistration{QStringLiteral("newSessionAttachmentFullScreen"), page}
                                        .requiring<AttachmentsFullScreenArguments>());
    NavigationRouter::registerRoute(RouteRegistration{QStringLiteral("questionImagesFullScreen"), page}
                                        .requiring<QuestionImagesFullScreenArguments>());
    const auto forget = qScopeGuard([] { NavigationRouter::clearRoutes(); });
    pushAll({"home"});
    QSignalSpy pushed(&navigation, &NavigationService::routePushed);
    const int sheet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    const QVariantMap wrongType{{QStringLiteral("initialIndex"), QStringLiteral("0")},
                                {QStringLiteral("questionId"), 7}};
    for (const QVariantMap &arguments : {QVariantMap(), wrongType}) {
        navigation.pushNamed(QStringLiteral("attachmentFullScreen"), arguments);
        navigation.pushNamedAndRemoveAll(QStringLiteral("questionImagesFullScreen"), arguments);
        // A refused push for a result completes empty at once rather than waiting.
        EXPECT_FALSE(runTask(navigation.pushNamedForResult(QStringLiteral("newSessionAttachmentFullScreen"), arguments))
                         .isValid());
    }
    // None of the six refused navigations pushes a route, removes one or closes the sheet, not
    // even pushNamedAndRemoveAll.
    EXPECT_EQ(pushed.count(), 0);
    EXPECT_EQ(navigation.routeNames(), names({"home"}));
    EXPECT_TRUE(navigation.isOverlayOpen(sheet));

    // The same route with a valid record is accepted.
    navigation.pushNamed(QStringLiteral("attachmentFullScreen"), AttachmentsFullScreenArguments(2, 7).toVariantMap());
    EXPECT_EQ(navigation.routeNames(), names({"home", "attachmentFullScreen"}));
}

// The system back: the topmost overlay first, then the page's own back road, then a pop.
class BackActionTest : public NavigationServiceTest
{
protected:
    // Pushes a route and attaches a page to it, as the root view does.
    void pushWithPage(const char *name, QObject *page)
    {
        // The spy is created before the push, so at(0) is this push; its argument 0 is the route
        // id that attachView binds the page to.
        QSignalSpy pushed(&navigation, &NavigationService::routePushed);
        navigation.pushNamed(QString::fromLatin1(name));
        navigation.attachView(pushed.at(0).at(0).toInt(), page);
    }
};

TEST_F(BackActionTest, OverlayClosesFirstUnlessItIsNotDismissible)
{
    pushAll({"introScreen", "login"});
    // Back on a dialog that is not dismissible is still reported as handled (true), but the dialog
    // stays open.
    const int blocking = navigation.openOverlay(QStringLiteral("qrc:/Dialog.qml"), {}, false);
    EXPECT_TRUE(navigation.handleBack());
    EXPECT_TRUE(navigation.isOverlayOpen(blocking));

    navigation.closeOverlay(blocking);
    const int sheet = navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    // Back on a dismissible sheet closes only the sheet and leaves both routes in place.
    EXPECT_TRUE(navigation.handleBack());
    EXPECT_FALSE(navigation.isOverlayOpen(sheet));
    EXPECT_EQ(navigation.routeNames(), names({"introScreen", "login"}));
}

TEST_F(BackActionTest, PageWithItsOwnBackRoadIsNotPopped)
{
    TypedBackRoadPage typed;
    UntypedBackRoadPage untyped;
    struct Case
    {
        const char *label;
        QObject *page;
        bool takesBack;
        QStringList expected;
    };
    const Case cases[] = {
        {"typed, taken", &typed, true, names({"introScreen", "emailVerification"})},
        {"typed, left", &typed, false, names({"introScreen"})},
        {"untyped, taken", &untyped, true, names({"introScreen", "emailVerification"})},
        {"untyped, left", &untyped, false, names({"introScreen"})},
        {"no back road", nullptr, false, names({"introScreen"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The same page objects serve every case, so their flags and call counters are reset each
        // time.
        typed.takesBack = untyped.takesBack = c.takesBack;
        typed.calls = untyped.calls = 0;
        QObject plainPage;
        navigation.pushNamedAndRemoveAll(QStringLiteral("introScreen"));
        // In the "no back road" case, the page is a plain QObject that has no handleBack to
        // invoke.
        pushWithPage("emailVerification", c.page ? c.page : &plainPage);

        // handleBack returns true even when it pops, because a route remains. Both the bool and
        // the QVariant forms of the page's answer are honoured.
        EXPECT_TRUE(navigation.handleBack());
        EXPECT_EQ(navigation.routeNames(), c.expected);
        // A page's own handleBack is invoked exactly once per back action.
        EXPECT_EQ(typed.calls + untyped.calls, c.page ? 1 : 0);
    }
}

TEST_F(BackActionTest, FirstRouteAloneLeavesTheBackToThePlatform)
{
    // With an empty stack, back is left to the platform (false).
    EXPECT_FALSE(navigation.handleBack());
    QObject page;
    pushWithPage("introScreen", &page);
    // With only the first route, back is also left to the platform, and that route is not popped.
    EXPECT_FALSE(navigation.handleBack());
    EXPECT_EQ(navigation.routeNames(), names({"introScreen"}));
}

// A route controller stands in for the screens' own ones.
class RouteControllerTest : public NavigationServiceTest
{
protected:
    void SetUp() override
    {
        // A route of the test's own, on a page the core holds.
        RouteRegistration route{QStringLiteral("splash"), NavigationRouter::undefinedRoutePage()};
        route.controllerClass = QStringLiteral("BaseController");
        // The factory counts creations, so the tests can tell a new controller from a reused one.
        // TearDown removes the route before the fixture that this lambda captures is destroyed.
        route.controllerFactory = [this] {
            ++created;
            return new BaseController;
        };
        NavigationRouter::registerRoute(std::move(route));
    }
    // Clearing the routes lets later tests see the router's own table again.
    void TearDown() override { NavigationRouter::clearRoutes(); }

    int created = 0;
};

TEST_F(RouteControllerTest, ControllerIsCreatedWithTheRouteAndDestroyedWhenItLeaves)
{
    pushAll({"introScreen", "splash"});
    QPointer<QObject> controller = navigation.currentController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(created, 1);
    navigation.pop();
    deleteDeferred();
    EXPECT_TRUE(controller.isNull());

    // Opening splash again creates a second controller instead of reusing the first.
    navigation.pushNamed(QStringLiteral("splash"));
    EXPECT_EQ(created, 2);
    controller = navigation.currentController();
    navigation.pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    deleteDeferred();
    EXPECT_TRUE(controller.isNull());
    EXPECT_EQ(navigation.currentController(), nullptr);
}

TEST_F(RouteControllerTest, AttachedControllerIsDisposedAndGoesWithItsPage)
{
    QSignalSpy pushed(&navigation, &NavigationService::routePushed);
    pushAll({"introScreen", "splash"});
    const int id = pushed.last().at(0).toInt();
    // The controller reaches the page through its property map, under the key "controller".
    QPointer<QObject> controller = pushed.last().at(4).toMap().value(QStringLiteral("controller")).value<QObject *>();
    ASSERT_TRUE(controller);
    auto page = std::make_unique<QObject>();
    navigation.attachView(id, page.get());

    navigation.pop();
    deleteDeferred();
    // Because a page is attached, the controller outlives the pop and the deferred deletions; it
    // is only marked as disposed.
    ASSERT_FALSE(controller.isNull());  // the page's exit transition still shows it
    EXPECT_TRUE(qobject_cast<BaseController *>(controller.data())->isDisposed());
    page.reset();
    // Destroying the page is expected to destroy its controller with it.
    EXPECT_TRUE(controller.isNull());
}

}  // namespace
