// The shared rules are all the client and the local back-end have in common: the rules include
// nothing of either side, and the back-end includes nothing of the client's sources but them.
#include "source_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Layer
{
    const char *name;
    QString folder;          // below the checkout
    QStringList mayInclude;  // the prefixes of the project headers its files may include
};

class LayerBoundariesTest : public testing::TestWithParam<Layer>
{};

TEST_P(LayerBoundariesTest, IncludesOnlyWhatItMayReach)
{
    const Layer &layer = GetParam();
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList found;
    int files = 0;
    for (const QString &path : lint::sourceFiles(layer.folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
        ++files;
        const QStringList lines = lint::readLines(path).value_or(QStringList{QStringLiteral("unreadable")});
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto m = include.match(lines[i]);
            const bool allowed = m.hasMatch()
                                 && std::any_of(layer.mayInclude.cbegin(), layer.mayInclude.cend(),
                                                [&m](const QString &prefix) {
                                                    return m.captured(1).startsWith(prefix);
                                                });
            if (m.hasMatch() && !allowed)
                found.append(QStringLiteral("%1:%2: %3").arg(lint::shown(path)).arg(i + 1).arg(lines[i].trimmed()));
        }
    }
    EXPECT_GT(files, 1);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// The back-end's one generated header is the deployment's settings, which the build writes.
INSTANTIATE_TEST_SUITE_P(Layers, LayerBoundariesTest,
                         testing::Values(Layer{"Rules", QStringLiteral("src/rules"), {QStringLiteral("rules/")}},
                                         Layer{"Backend",
                                               QStringLiteral("backend"),
                                               {QStringLiteral("backend/"), QStringLiteral("rules/"),
                                                QStringLiteral("deployment_settings.h")}}),
                         [](const testing::TestParamInfo<Layer> &info) { return std::string(info.param.name); });

}  // namespace
