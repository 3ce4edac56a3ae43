// The route table as the application's features register it, and the registration rules.
#include "app/setup_locator.h"
#include "core/navigation/navigation_router.h"

#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/question_images_full_screen_arguments.h"
#include "core/navigation/route_hooks.h"
#include "features/home/home_routes.h"
#include "features/intro_screen/intro_screen_routes.h"
#include "features/my_lists/my_lists_routes.h"
#include "features/previous_sessions/previous_sessions_routes.h"
#include "features/splash/splash_routes.h"

#include <QFile>
#include <QStandardPaths>

#include <memory>
#include <gtest/gtest.h>

namespace {

// One row of the expected table: the route name, the page kind it opens with when given no code,
// and the class name of the controller it creates, empty when it creates none.
struct RouteCase
{
    const char *name;
    PageKind kind;
    const char *controller;
};

// Every route the application's features register, in their order, with its transition
// (arguments without a code) and the controller created with it.
const RouteCase routeCases[] = {
    {"splash", PageKind::Plain, "SplashController"},
    {"introScreen", PageKind::Plain, ""},
    {"ipAddressSetup", PageKind::Plain, "IpAdressSetupController"},
    {"login", PageKind::Fade, ""},
    {"registration", PageKind::Fade, ""},
    {"emailVerification", PageKind::Plain, ""},
    {"changePassword", PageKind::Plain, ""},
    {"home", PageKind::NoTransition, "HomeController"},
    {"myAccount", PageKind::Plain, "MyAccountController"},
    {"attachmentFullScreen", PageKind::Plain, ""},
    {"questionImagesFullScreen", PageKind::Plain, ""},
    {"newSessionModuleSelect", PageKind::Plain, ""},
    {"newSessionCourseSelect", PageKind::IosStyle, ""},
    {"newSessionCourseFilter", PageKind::IosStyle, ""},
    {"sessionStatisticsView", PageKind::Plain, ""},
    {"newSessionStarted", PageKind::Plain, ""},
    {"newSessionAttachmentFullScreen", PageKind::Plain, ""},
    {"myProfileMain", PageKind::Plain, ""},
    {"myProfileAbout", PageKind::IosStyle, ""},
    {"myProfileSettings", PageKind::IosStyle, ""},
    {"myProfileModifyInfos", PageKind::IosStyle, ""},
    {"myProfileChangePassword", PageKind::IosStyle, ""},
    {"myProfileDeleteAccount", PageKind::IosStyle, ""},
    {"previousSessions", PageKind::Plain, "PreviousSessionsController"},
    {"myLists", PageKind::Plain, "MyListsController"},
    {"listQuestions", PageKind::Plain, "ListQuestionsController"},
    {"myNotes", PageKind::Plain, "MyNotesController"},
    {"searchByKeyword", PageKind::Plain, "SearchByKeywordController"},
};

// Names no feature registers: they show the fallback page.
const char *const unbuiltRoutes[] = {
    "noSuchScreen",
};

// Lets googletest name a failing case by its route instead of printing the struct's bytes.
void PrintTo(const RouteCase &c, std::ostream *os)
{
    *os << c.name;
}

// The locator and the shared controllers are set up once for the whole suite, because the
// controllers that routes create take their services from the locator.
class RouteTable : public ::testing::TestWithParam<RouteCase>
{
public:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The route controllers take their services from the locator.
        setupLocator();
        setupSharedControllers();
        // Cleared first, so the table holds exactly what the features register, whatever an
        // earlier test left in it.
        NavigationRouter::clearRoutes();
        registerRoutes();
    }
    static void TearDownTestSuite() { locator().reset(); }
};

// Registration rules, on a table of the test's own.
class RouteRegistry : public ::testing::Test
{
protected:
    // Each test starts from an empty table. Afterwards, the features' routes are registered again,
    // so RouteTable tests that run later still find the full table.
    void SetUp() override { NavigationRouter::clearRoutes(); }
    void TearDown() override
    {
        NavigationRouter::clearRoutes();
        registerRoutes();
    }
};

// The arguments carry an email but no code, so code routes open with their no-code kind. Every
// page must be a qrc URL that ends in .qml.
TEST_P(RouteTable, NameOpensItsPageKindAndController)
{
    const RouteCase &c = GetParam();
    const QVariantMap arguments{{QStringLiteral("email"), QStringLiteral("a@b.dz")}};
    const auto route = NavigationRouter::tableRoute(QString::fromLatin1(c.name), arguments);
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(route->kind, c.kind);
    EXPECT_EQ(route->controllerClass, QString::fromLatin1(c.controller));
    EXPECT_EQ(route->page.scheme(), QStringLiteral("qrc"));
    EXPECT_TRUE(route->page.path().endsWith(QStringLiteral(".qml")));
}

TEST_P(RouteTable, ScreenIsBuiltIn)
{
    const QString name = QString::fromLatin1(GetParam().name);
    const auto row = NavigationRouter::tableRoute(name);
    const RouteDefinition route = NavigationRouter::generateRoute(name);
    // Prefixing the page's path with ':' gives its Qt resource path, so this checks that the file
    // is compiled in.
    EXPECT_TRUE(QFile::exists(QLatin1Char(':') + row->page.path()));
    EXPECT_TRUE(route.isDefined);
    EXPECT_EQ(route.page, row->page);
    // The route's controller is owned here and compared by class name; a route with no controller
    // yields null, which compares as an empty name.
    std::unique_ptr<QObject> controller(route.createController());
    EXPECT_EQ(controller ? QString::fromLatin1(controller->metaObject()->className()) : QString(),
              QString::fromLatin1(GetParam().controller));
}

// Unregistered names are absent from the table, and generateRoute gives an undefined route on the
// fallback page.
TEST_F(RouteTable, ScreensOfFeaturesNotBuiltShowTheFallbackPage)
{
    for (const char *name : unbuiltRoutes) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(NavigationRouter::tableRoute(QString::fromLatin1(name)).has_value());
        const RouteDefinition route = NavigationRouter::generateRoute(QString::fromLatin1(name));
        EXPECT_FALSE(route.isDefined);
        EXPECT_EQ(route.page, NavigationRouter::undefinedRoutePage());
    }
}

// Each instance is named after its route, so failures and test filters use the route name.
INSTANTIATE_TEST_SUITE_P(AllRoutes, RouteTable, ::testing::ValuesIn(routeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// routeNames must match the expected table in the same order: every name appears once, none is
// missing, and registration order is kept.
TEST_F(RouteTable, ListsEveryNameOnceInRegistrationOrder)
{
    QStringList expected;
    for (const RouteCase &c : routeCases)
        expected.append(QString::fromLatin1(c.name));
    EXPECT_EQ(NavigationRouter::routeNames(), expected);
}

// The core's hooks and the features' outgoing routes, as the application wires them: each names
// the screen it stands for, and that screen is registered and built in.
TEST_F(RouteTable, EveryHookAndOutgoingRouteNamesARegisteredRoute)
{
    struct Case
    {
        const char *what;
        QString wired;
        const char *expected;
    };
    const RouteHooks &hooks = routeHooks();
    const HomeRoutes::Targets &home = HomeRoutes::targets();
    const Case cases[] = {
        {"hook signedOut", hooks.signedOut, "introScreen"},
        {"hook home", hooks.home, "home"},
        {"hook account", hooks.account, "myAccount"},
        {"hook profile", hooks.profile, "myProfileMain"},
        {"hook start", hooks.start, "splash"},
        {"home lists", home.lists, "myLists"},
        {"home notes", home.notes, "myNotes"},
        {"home newSession", home.newSession, "newSessionModuleSelect"},
        {"home history", home.history, "previousSessions"},
        {"home search", home.search, "searchByKeyword"},
        {"home profileEdit", home.profileEdit, "myProfileModifyInfos"},
        {"intro signIn", IntroScreenRoutes::targets().signIn, "login"},
        {"intro registration", IntroScreenRoutes::targets().registration, "registration"},
        {"intro serverSetup", IntroScreenRoutes::targets().serverSetup, "ipAddressSetup"},
        {"splash emailVerification", SplashRoutes::targets().emailVerification, "emailVerification"},
        {"my lists player", MyListsRoutes::targets().player, "newSessionStarted"},
        {"history player", PreviousSessionsRoutes::targets().player, "newSessionStarted"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.wired, QString::fromLatin1(c.expected));
        // Each wired name must be both found in the table and defined when generated, so a hook
        // cannot point at a name that only falls back.
        EXPECT_TRUE(NavigationRouter::tableRoute(c.wired).has_value());
        EXPECT_TRUE(NavigationRouter::generateRoute(c.wired).isDefined);
    }
}

// Email verification and the two password-change routes open with no transition when given a code,
// and with their usual kind otherwise. A code held as a null QVariant counts as no code. Routes
// without this rule, such as login, keep their kind even when given a code.
TEST_F(RouteTable, CodeRoutesOpenAtOnceOnlyWithACode)
{
    struct Case
    {
        const char *name;
        QVariantMap arguments;
        PageKind expected;
    };
    const QVariantMap withCode{{QStringLiteral("email"), QStringLiteral("a@b.dz")},
                               {QStringLiteral("code"), QStringLiteral("1234")}};
    const QVariantMap withoutCode{{QStringLiteral("email"), QStringLiteral("a@b.dz")}};
    const QVariantMap nullCode{{QStringLiteral("code"), QVariant::fromValue(nullptr)}};
    const Case cases[] = {
        {"emailVerification", withCode, PageKind::NoTransition},
        {"emailVerification", withoutCode, PageKind::Plain},
        {"emailVerification", nullCode, PageKind::Plain},
        {"changePassword", withCode, PageKind::NoTransition},
        {"changePassword", withoutCode, PageKind::Plain},
        {"myProfileChangePassword", withCode, PageKind::NoTransition},
        {"myProfileChangePassword", withoutCode, PageKind::IosStyle},
        {"login", withCode, PageKind::Fade},
        {"newSessionCourseSelect", withCode, PageKind::IosStyle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NavigationRouter::tableRoute(QString::fromLatin1(c.name), c.arguments)->kind, c.expected);
    }
}

// Three routes are registered on the empty table, each requiring a record type. A map that
// converts to that record is accepted and handed over as the record itself, and any other map is
// refused. Both tableRoute and generateRoute are checked, and the handed-over record is compared
// only when the route is defined.
TEST_F(RouteRegistry, RouteRequiringARecordRefusesOtherArguments)
{
    const QUrl page(QStringLiteral("qrc:/Kavro/Core/navigation/UndefinedRouteView.qml"));
    NavigationRouter::registerRoute(
        RouteRegistration{QStringLiteral("attachmentFullScreen"), page}.requiring<AttachmentsFullScreenArguments>());
    NavigationRouter::registerRoute(RouteRegistration{QStringLiteral("newSessionAttachmentFullScreen"), page}
                                        .requiring<AttachmentsFullScreenArguments>());
    NavigationRouter::registerRoute(RouteRegistration{QStringLiteral("questionImagesFullScreen"), page}
                                        .requiring<QuestionImagesFullScreenArguments>());
    const AttachmentsFullScreenArguments attachments(2, 7);
    const QuestionImagesFullScreenArguments images(1, 7, {QStringLiteral("a.png")});
    struct Case
    {
        const char *name;
        QVariantMap arguments;
        QVariant record;  // invalid: refused
    };
    const Case cases[] = {
        {"attachmentFullScreen", attachments.toVariantMap(), QVariant::fromValue(attachments)},
        {"newSessionAttachmentFullScreen", attachments.toVariantMap(), QVariant::fromValue(attachments)},
        {"questionImagesFullScreen", images.toVariantMap(), QVariant::fromValue(images)},
        {"attachmentFullScreen", {}, {}},
        {"newSessionAttachmentFullScreen", {{QStringLiteral("initialIndex"), 2}}, {}},
        // The other record does not fit: its image names are missing.
        {"questionImagesFullScreen", attachments.toVariantMap(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        for (const RouteDefinition &route :
             {*NavigationRouter::tableRoute(name, c.arguments), NavigationRouter::generateRoute(name, c.arguments)}) {
            EXPECT_EQ(route.argumentsAccepted, c.record.isValid());
            if (route.isDefined) {
                EXPECT_EQ(route.screenArguments, c.record);
            }
        }
    }
}

// Routes with no record type accept any arguments. A map is handed over as a QVariant holding that
// map, and giving no arguments leaves screenArguments invalid. This holds for a registered route
// and for an unknown one alike.
TEST_F(RouteTable, OtherRoutesHandTheirArgumentsOverAsGiven)
{
    // ("emailVerification" checks its record: see the route argument tests.)
    const QVariantMap arguments{{QStringLiteral("email"), QStringLiteral("a@b.dz")}};
    for (const char *name : {"login", "nowhere"}) {
        SCOPED_TRACE(name);
        const RouteDefinition route = NavigationRouter::generateRoute(QString::fromLatin1(name), arguments);
        EXPECT_TRUE(route.argumentsAccepted);
        const RouteDefinition bare = NavigationRouter::generateRoute(QString::fromLatin1(name));
        EXPECT_TRUE(bare.argumentsAccepted);
        EXPECT_FALSE(bare.screenArguments.isValid());
    }
    EXPECT_EQ(NavigationRouter::tableRoute(QStringLiteral("login"), arguments)->screenArguments, QVariant(arguments));
}

// Registering "a" again replaces its page and kind but keeps its first place in routeNames, ahead
// of "b". featurePage puts a feature-relative path under qrc:/Kavro/Features/.
TEST_F(RouteRegistry, LaterRegistrationOfANameReplacesTheEarlierOne)
{
    NavigationRouter::registerRoute({QStringLiteral("a"), NavigationRouter::featurePage(u"A/views/A.qml")});
    NavigationRouter::registerRoute({QStringLiteral("b"), NavigationRouter::featurePage(u"B/views/B.qml")});
    NavigationRouter::registerRoute(
        {QStringLiteral("a"), NavigationRouter::featurePage(u"A/views/Other.qml"), PageKind::Fade});
    EXPECT_EQ(NavigationRouter::routeNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(NavigationRouter::tableRoute(QStringLiteral("a"))->kind, PageKind::Fade);
    EXPECT_EQ(NavigationRouter::tableRoute(QStringLiteral("a"))->page,
              QUrl(QStringLiteral("qrc:/Kavro/Features/A/views/Other.qml")));
}

// Lookup is case-sensitive: "Home" and "SPLASH" are unknown although "home" and "splash" are
// registered, and the empty name is unknown too. Each one falls back to a plain, undefined route
// with no controller, on the built-in fallback page.
TEST_F(RouteTable, UnknownNameGivesTheFallbackPage)
{
    for (const QString &name :
         {QStringLiteral("nowhere"), QStringLiteral("Home"), QStringLiteral("SPLASH"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(NavigationRouter::tableRoute(name).has_value());
        const RouteDefinition route = NavigationRouter::generateRoute(name);
        EXPECT_FALSE(route.isDefined);
        EXPECT_EQ(route.kind, PageKind::Plain);
        EXPECT_EQ(route.page, NavigationRouter::undefinedRoutePage());
        EXPECT_TRUE(route.controllerClass.isEmpty());
        EXPECT_TRUE(QFile::exists(QLatin1Char(':') + route.page.path()));
    }
}

}  // namespace
