// Features stand side by side: a feature's files never include, import (QML) or load (qrc)
// another feature's files; the one shared piece is the session engine. And the list models keep
// no second paging road (canFetchMore/fetchMore): the screens page through their view states.
#include <QDir>
#include "source_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Where features() looks for the feature folders and their CMakeLists.txt.
const QString sourceDir = lint::checkout() + QStringLiteral("/src");

// What feature folder A may reach of the others: its own URI (and those below it), and the
// session engine's.
struct Feature
{
    QString folder;  // "my_lists"
    QString uri;     // "Kavro.Features.MyLists"
};

// The trailing slash makes only includes inside the engine folder allowed;
// "features/new_session/views/..." still crosses.
const QString engineInclude = QStringLiteral("features/new_session/engine/");
// Compared by equality, so only this exact URI is exempt from the import check, not the URIs below
// it.
const QString engineUri = QStringLiteral("Kavro.Features.NewSession.Engine");

// The dot keeps a sibling with a longer name out: "Kavro.Features.MyListsExtra" is not MyLists's
// own URI, but "Kavro.Features.MyLists.Widgets" is.
bool isOwnUri(const QString &uri, const Feature &feature)
{
    return uri == feature.uri || uri.startsWith(feature.uri + u'.');
}

// The lines of one file of `feature` that reach another feature, as "line: text" (without the
// file's name).
QStringList crossings(const QStringList &lines, const Feature &feature)
{
    // Group 1 is the path from "features/", group 2 the folder right after it. For example,
    // <features/home/home_feature.h> gives "home". Includes outside features/ never match, so core
    // headers never count.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<](features/([^/">]+)/[^">]*)[">])"));
    // Only imports under Kavro.Features are considered; leading spaces are allowed, as in "
    // import Kavro.Features.Home".
    static const QRegularExpression import(QStringLiteral(R"(^\s*import\s+(Kavro\.Features\.[A-Za-z.]+))"));
    // "qrc:/Kavro/Features/MyLists/widgets/": the URI is the folders named with a capital.
    static const QRegularExpression resource(QStringLiteral(R"(qrc:/(Kavro/Features(?:/[A-Z][A-Za-z]*)+)/)"));
    QStringList found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The three checks OR into one flag, so a line is reported once, however many reasons it
        // has.
        bool crosses = false;
        if (const auto m = include.match(line); m.hasMatch())
            crosses = m.captured(2) != feature.folder && !m.captured(1).startsWith(engineInclude);
        if (const auto m = import.match(line); m.hasMatch())
            crosses = crosses || (!isOwnUri(m.captured(1), feature) && m.captured(1) != engineUri);
        // A line can hold several qrc paths, and a single foreign one is enough to flag it.
        auto resources = resource.globalMatch(line);
        while (resources.hasNext()) {
            // "Kavro/Features/MyLists" becomes "Kavro.Features.MyLists". The pattern stops at the
            // first lowercase folder, so "assets" or "widgets" never joins the URI.
            const QString uri = resources.next().captured(1).replace(u'/', u'.');
            crosses = crosses || !isOwnUri(uri, feature);
        }
        if (crosses)
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(line.trimmed()));
    }
    return found;
}

// Every feature folder with the URI its CMakeLists.txt gives it.
std::vector<Feature> features()
{
    std::vector<Feature> all;
    // Only the first kavro_add_feature call is read; group 2 is the URI.
    static const QRegularExpression uri(QStringLiteral(R"(kavro_add_feature\(\s*(\w+)\s+URI\s+([\w.]+))"));
    const QDir folder(sourceDir + QStringLiteral("/features"));
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(folder.filePath(name + QStringLiteral("/CMakeLists.txt")));
        // A folder without a readable CMakeLists.txt or a matching call is left out, which the
        // size check in the scan test guards against.
        if (!list.open(QIODevice::ReadOnly))
            continue;
        const auto m = uri.match(QString::fromUtf8(list.readAll()));
        if (m.hasMatch())
            all.push_back({name, m.captured(2)});
    }
    return all;
}

QStringList readLines(const QString &path)
{
    // An unreadable file becomes one placeholder line, so callers can loop over lines without
    // testing for a missing value.
    return lint::readLines(path).value_or(QStringList{QStringLiteral("unreadable")});
}

}  // namespace

TEST(FeatureBoundaries, TheCheckTellsCrossingsFromAFeaturesOwnFilesAndTheEngine)
{
    const Feature lists{QStringLiteral("my_lists"), QStringLiteral("Kavro.Features.MyLists")};
    const Feature session{QStringLiteral("new_session"), QStringLiteral("Kavro.Features.NewSession")};
    struct Case
    {
        const Feature &feature;
        const char *line;
        bool crosses;
    };
    const Case cases[] = {
        {lists, R"(#include "features/my_lists/views/my_lists_view_state.h")", false},
        {lists, R"(#include "features/new_session/engine/models/session_filter.h")", false},
        {lists, R"(#include "features/new_session/views/player_view_state.h")", true},
        {lists, R"(#include <features/home/home_feature.h>)", true},
        {lists, R"(#include "core/models/list_model.h")", false},
        {lists, "import Kavro.Features.MyLists", false},
        {lists, "import Kavro.Features.NewSession.Engine", false},
        {lists, "import Kavro.Features.NewSession", true},
        {lists, "    import Kavro.Features.Home", true},
        {lists, "import Kavro.Core", false},
        {lists, R"(source: "qrc:/Kavro/Features/MyLists/assets/images/heart_icon.svg")", false},
        {lists, R"(source: "qrc:/Kavro/Features/Authentication/assets/images/logo.svg")", true},
        {lists, R"(open("qrc:/Kavro/Features/NewSession/widgets/Sheet.qml"))", true},
        {lists, R"(source: "qrc:/Kavro/Core/ui/assets/icons/close.svg")", false},
        {session, "import Kavro.Features.NewSession.Engine", false},
        {session, R"(source: "qrc:/Kavro/Features/NewSession/assets/icons/x.svg")", false},
        {session, R"(#include "features/my_lists/models/favourite_lists_model.h")", true},
    };
    for (const Case &c : cases) {
        // Each case checks one line on its own; a non-empty result means the line crosses.
        EXPECT_EQ(!crossings({QString::fromUtf8(c.line)}, c.feature).isEmpty(), c.crosses)
            << c.feature.folder.toStdString() << ": " << c.line;
    }
}

TEST(FeatureBoundaries, NoFeatureIncludesImportsOrLoadsAnotherFeaturesFiles)
{
    const std::vector<Feature> all = features();
    // Guards against a silent pass: if the CMake pattern stopped matching, features() would return
    // few or no folders and nothing would be scanned.
    ASSERT_GE(all.size(), 10u) << "the features' CMakeLists.txt no longer name their URIs as expected";
    QStringList found;
    int files = 0;
    for (const Feature &feature : all) {
        const QStringList paths = lint::sourceFiles(QStringLiteral("src/features/") + feature.folder,
                                                    {QStringLiteral("*.h"), QStringLiteral("*.cpp"),
                                                     QStringLiteral("*.qml")});
        for (const QString &path : paths) {
            ++files;
            for (const QString &crossing : crossings(readLines(path), feature))
                found.append(lint::shown(path) + u':' + crossing);
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(FeatureBoundaries, TheListModelsKeepNoViewDrivenPaging)
{
    // The word boundaries leave longer names alone: "prefetchMore" does not match, because "h" and
    // "f" are both word characters.
    static const QRegularExpression paging(QStringLiteral(R"(\b(canFetchMore|fetchMore)\b)"));
    QStringList found;
    int files = 0;
    for (const QString &path :
         lint::sourceFiles(QStringLiteral("src/core/models"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
        ++files;
        const QStringList lines = readLines(path);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (paging.match(lines[i]).hasMatch())
                found.append(QStringLiteral("%1:%2: %3").arg(lint::shown(path)).arg(i + 1).arg(lines[i].trimmed()));
        }
    }
    // A minimum file count, so scanning a moved or empty folder fails instead of passing with
    // nothing found.
    EXPECT_GT(files, 5);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
