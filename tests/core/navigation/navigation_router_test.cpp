/*
 * Checks the router's table, where each route name gives a page kind, an optional controller class
 * and a qrc QML page. A parameterised suite runs two tests over every row of routeCases. The first
 * compares the row with tableRoute; the second checks that generateRoute shows a page only when
 * that page is compiled into the resources, and otherwise shows the undefined-route page. Separate
 * tests check the order of routeNames, the kinds that depend on a code argument, and the
 * case-sensitive fallback for unknown names.
 */
#include "core/navigation/navigation_router.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// One expected row. An empty controller string means the route creates no controller.
struct RouteCase
{
    const char *name;
    PageKind kind;
    const char *controller;
};

// The whole table: every name with its transition (arguments without a code) and the
// controller created with it.
const RouteCase routeCases[] = {
    {"splash", PageKind::plain, "SplashController"},
    {"introScreen", PageKind::plain, ""},
    {"ipAddressSetup", PageKind::plain, "IpAdressSetupController"},
    {"login", PageKind::fade, ""},
    {"registration", PageKind::fade, ""},
    {"emailVerification", PageKind::plain, ""},
    {"changePassword", PageKind::plain, ""},
    {"home", PageKind::noTransition, "HomeController"},
    {"myLists", PageKind::plain, "MyListsController"},
    {"listQuestions", PageKind::plain, "ListQuestionsController"},
    {"previousSessions", PageKind::plain, "PreviousSessionsController"},
    {"newSessionModuleSelect", PageKind::plain, ""},
    {"newSessionCourseSelect", PageKind::iosStyle, ""},
    {"newSessionCourseFilter", PageKind::iosStyle, ""},
    {"newSessionStarted", PageKind::plain, ""},
    {"sessionStatisticsView", PageKind::plain, ""},
    {"attachmentFullScreen", PageKind::plain, ""},
    {"newSessionAttachmentFullScreen", PageKind::plain, ""},
    {"myNotes", PageKind::plain, "MyNotesController"},
    {"searchByKeyword", PageKind::plain, "SearchByKeywordController"},
    {"myProfileMain", PageKind::plain, ""},
    {"myProfileAbout", PageKind::iosStyle, ""},
    {"myProfileSettings", PageKind::iosStyle, ""},
    {"myProfileModifyInfos", PageKind::iosStyle, ""},
    {"myProfileChangePassword", PageKind::iosStyle, ""},
    {"myProfileDeleteAccount", PageKind::iosStyle, ""},
    {"myAccount", PageKind::plain, "MyAccountController"},
    {"questionImagesFullScreen", PageKind::plain, ""},
};

// gtest prints a test parameter through PrintTo. Printing only the route name keeps failure
// messages short instead of dumping the struct's bytes.
void PrintTo(const RouteCase &c, std::ostream *os)
{
    *os << c.name;
}

class RouteTable : public ::testing::TestWithParam<RouteCase>
{
};

TEST_P(RouteTable, NameOpensItsPageKindAndController)
{
    const RouteCase &c = GetParam();
    // An email without a code, so routes whose kind depends on a code keep the kind written in the
    // table.
    const QVariantMap arguments{{QStringLiteral("email"), QStringLiteral("a@b.dz")}};
    const auto route = NavigationRouter::tableRoute(QString::fromLatin1(c.name), arguments);
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(route->kind, c.kind);
    EXPECT_EQ(route->controllerClass, QString::fromLatin1(c.controller));
    // Only the scheme and the suffix are checked, so a page can move within the resources without
    // changing this test.
    EXPECT_EQ(route->page.scheme(), QStringLiteral("qrc"));
    EXPECT_TRUE(route->page.path().endsWith(QStringLiteral(".qml")));
}

TEST_P(RouteTable, ScreenIsShownOnceItsPageIsBuiltIn)
{
    const QString name = QString::fromLatin1(GetParam().name);
    const auto row = NavigationRouter::tableRoute(name);
    const RouteDefinition route = NavigationRouter::generateRoute(name);
    // The ':' prefix makes QFile look in the Qt resource system. If the page is missing there,
    // generateRoute is expected to mark the route undefined and give the fallback page.
    const bool builtIn = QFile::exists(QLatin1Char(':') + row->page.path());
    EXPECT_EQ(route.isDefined, builtIn);
    EXPECT_EQ(route.page, builtIn ? row->page : NavigationRouter::undefinedRoutePage());
}

// The name generator names each instance after its route, for example
// AllRoutes/RouteTable.NameOpensItsPageKindAndController/home. This only works because every table
// name is made of letters, which gtest accepts.
INSTANTIATE_TEST_SUITE_P(AllRoutes, RouteTable, ::testing::ValuesIn(routeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RouteTable, ListsEveryNameOnceInTableOrder)
{
    QStringList expected;
    for (const RouteCase &c : routeCases)
        expected.append(QString::fromLatin1(c.name));
    // The comparison is exact, so a new route must appear here at the same place it takes in the
    // router's table.
    EXPECT_EQ(NavigationRouter::routeNames(), expected);
}

TEST(RouteTable, CodeRoutesOpenAtOnceOnlyWithACode)
{
    struct Case
    {
        const char *name;
        QVariantMap arguments;
        PageKind expected;
    };
    // With a code present, each of the three code routes opens with noTransition; every other
    // route keeps its table kind.
    const QVariantMap withCode{{QStringLiteral("email"), QStringLiteral("a@b.dz")},
                               {QStringLiteral("code"), QStringLiteral("1234")}};
    const QVariantMap withoutCode{{QStringLiteral("email"), QStringLiteral("a@b.dz")}};
    // A code key holding null counts as no code, so emailVerification stays plain.
    const QVariantMap nullCode{{QStringLiteral("code"), QVariant::fromValue(nullptr)}};
    // The login and myProfileSettings rows show that a code changes only the three code routes,
    // not every route.
    const Case cases[] = {
        {"emailVerification", withCode, PageKind::noTransition},
        {"emailVerification", withoutCode, PageKind::plain},
        {"emailVerification", nullCode, PageKind::plain},
        {"changePassword", withCode, PageKind::noTransition},
        {"changePassword", withoutCode, PageKind::plain},
        {"myProfileChangePassword", withCode, PageKind::noTransition},
        {"myProfileChangePassword", withoutCode, PageKind::iosStyle},
        {"login", withCode, PageKind::fade},
        {"myProfileSettings", withCode, PageKind::iosStyle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NavigationRouter::tableRoute(QString::fromLatin1(c.name), c.arguments)->kind,
                  c.expected);
    }
}

TEST(RouteTable, UnknownNameGivesTheFallbackPage)
{
    // Lookup is case-sensitive: "Home" and "SPLASH" miss the table's "home" and "splash". An empty
    // name is unknown too.
    for (const QString name : {QStringLiteral("nowhere"), QStringLiteral("Home"),
                               QStringLiteral("SPLASH"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(NavigationRouter::tableRoute(name).has_value());
        const RouteDefinition route = NavigationRouter::generateRoute(name);
        EXPECT_FALSE(route.isDefined);
        EXPECT_EQ(route.kind, PageKind::plain);
        EXPECT_EQ(route.page, NavigationRouter::undefinedRoutePage());
        EXPECT_TRUE(route.controllerClass.isEmpty());
        // The fallback page must exist in the resources itself, or an unknown name would open
        // nothing at all.
        EXPECT_TRUE(QFile::exists(QLatin1Char(':') + route.page.path()));
    }
}

}  // namespace
