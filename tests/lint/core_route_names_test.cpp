// The core names no route of a feature: where it leads to a feature's screen it reads the name
// from the route hooks the application wires (core/navigation/route_hooks.h). The test
// registers every feature of the application, keeps the names that the core's own features do
// not register, and looks for each of them as a quoted string in the core's C++ and QML.
#include "app/application_features.h"
#include "core/navigation/navigation_router.h"
#include "core/ui/widgets/question_expansion_tile/question_card_feature.h"

#include "source_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The features whose code lives in the core: their routes are the core's own.
const QList<const Feature *> coreFeatures = {&questionCardFeature};

// Strings of the core spelt as a route but meaning something else, with the folder they are in.
struct NotARoute
{
    QString folder;
    QString text;
};
const QList<NotARoute> notRoutes = {
    // The analytics event of a sign-in bears the name of the sign-in's route.
    {QStringLiteral("/src/core/phone/analytics/"), QStringLiteral("login")},
};

QSet<QString> routesOf(const QList<const Feature *> &features)
{
    NavigationRouter::clearRoutes();
    for (const Feature *feature : features) {
        if (feature->registerRoutes)
            feature->registerRoutes();
    }
    const QStringList names = NavigationRouter::routeNames();
    NavigationRouter::clearRoutes();
    return {names.begin(), names.end()};
}

// Every quoted string of a file that is one of `names`, as "file:line: name".
QStringList quotedNames(const QString &file, const QSet<QString> &names)
{
    const std::optional<QStringList> text = lint::readLines(file);
    if (!text)
        return {file + QStringLiteral(": unreadable")};
    const QStringList &lines = *text;
    // Single quotes delimit strings in QML only; in C++ they are characters (or an apostrophe).
    static const QRegularExpression qmlQuoted(QStringLiteral(R"re("((?:\\.|[^"\\])*)"|'((?:\\.|[^'\\])*)')re"));
    static const QRegularExpression cppQuoted(QStringLiteral(R"re("((?:\\.|[^"\\])*)")re"));
    const QRegularExpression &quoted = file.endsWith(QStringLiteral(".qml")) ? qmlQuoted : cppQuoted;
    QStringList found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto strings = quoted.globalMatch(lines[i]);
        while (strings.hasNext()) {
            const auto match = strings.next();
            const QString text = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
            if (!names.contains(text))
                continue;
            const bool exempt = std::any_of(notRoutes.begin(), notRoutes.end(), [&](const NotARoute &n) {
                return n.text == text && file.contains(n.folder);
            });
            if (!exempt)
                found.append(QStringLiteral("%1:%2: \"%3\"").arg(file).arg(i + 1).arg(text));
        }
    }
    return found;
}

}  // namespace

TEST(CoreRouteNames, TheCoreSpellsNoRouteOfAFeature)
{
    QSet<QString> featureRoutes = routesOf(applicationFeatures());
    const QSet<QString> coreRoutes = routesOf(coreFeatures);
    ASSERT_FALSE(coreRoutes.isEmpty());
    ASSERT_TRUE(featureRoutes.contains(coreRoutes));
    featureRoutes.subtract(coreRoutes);
    ASSERT_GT(featureRoutes.size(), 20);

    QStringList found;
    int files = 0;
    const QStringList core = lint::sourceFiles(QStringLiteral("src/core"),
                                               {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                QStringLiteral("*.qml")});
    for (const QString &file : core) {
        found += quotedNames(file, featureRoutes);
        ++files;
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " feature routes named in the core:\n"
                                 << found.join(u'\n').toStdString();
}

// The scan finds a route however the core would quote it, and only where it is quoted.
TEST(CoreRouteNames, TheScanFindsQuotedNamesWithTheirLine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    const QSet<QString> names{QStringLiteral("myAccount"), QStringLiteral("home")};
    const QString cpp = write(QStringLiteral("a.cpp"), "// leads home\npush(QStringLiteral(\"myAccount\"));\n"
                                                       "push(u\"home\"_s); // the user's \"home\"\n");
    EXPECT_EQ(quotedNames(cpp, names),
              (QStringList{cpp + QStringLiteral(":2: \"myAccount\""), cpp + QStringLiteral(":3: \"home\""),
                           cpp + QStringLiteral(":3: \"home\"")}));
    const QString qml = write(QStringLiteral("A.qml"),
                              "Item {\n    objectName: 'home'\n    property string t: \"homes\"\n}\n");
    EXPECT_EQ(quotedNames(qml, names), QStringList{qml + QStringLiteral(":2: \"home\"")});
}
