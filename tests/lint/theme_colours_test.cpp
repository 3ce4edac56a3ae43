// Every colour of the application's QML comes from the theme (Theme, core/ui/theme.h), named
// for its role: no colour is written in a QML file, neither as "#RRGGBB", nor as a colour's
// name ("white"), nor computed by Qt.rgba, Qt.darker and their kin. "transparent" is no
// colour and stays allowed.
#include <QColor>
#include "source_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The colours written in a QML file, as "file:line: literal".
QStringList literalColours(const QString &file)
{
    const std::optional<QStringList> text = lint::readLines(file);
    if (!text)
        return {file + QStringLiteral(": unreadable")};
    const QStringList &lines = *text;
    static const QRegularExpression quoted(QStringLiteral(R"re("((?:\\.|[^"\\])*)"|'((?:\\.|[^'\\])*)')re"));
    static const QRegularExpression hex(QStringLiteral(R"re(^#[0-9A-Fa-f]{3,8}$)re"));
    static const QRegularExpression word(QStringLiteral(R"re(^[A-Za-z]+$)re"));
    static const QRegularExpression computed(
        QStringLiteral(R"re(\bQt\.(rgba|rgb|hsla|hsva|darker|lighter|tint)\s*\()re"));
    static const QRegularExpression comment(QStringLiteral(R"re(^\s*//)re"));
    QStringList found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (comment.match(line).hasMatch())
            continue;
        const QString where = QStringLiteral("%1:%2: ").arg(file).arg(i + 1);
        auto strings = quoted.globalMatch(line);
        while (strings.hasNext()) {
            const auto match = strings.next();
            const QString text = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
            const bool named = word.match(text).hasMatch() && QColor::isValidColorName(text)
                               && text.compare(QStringLiteral("transparent"), Qt::CaseInsensitive) != 0;
            if (hex.match(text).hasMatch() || named)
                found.append(where + text);
        }
        QString code = line;
        code.replace(quoted, QStringLiteral("\"\""));
        const auto call = computed.match(code);
        if (call.hasMatch())
            found.append(where + call.captured(0));
    }
    return found;
}

}  // namespace

TEST(ThemeColours, NoQmlFileWritesAColourOfItsOwn)
{
    QStringList found;
    int files = 0;
    for (const QString &file : lint::sourceFiles(QStringLiteral("src"), {QStringLiteral("*.qml")})) {
        found += literalColours(file);
        ++files;
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " colours outside the theme:\n" << found.join(u'\n').toStdString();
}
