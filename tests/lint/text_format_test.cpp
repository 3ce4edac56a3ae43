// Every text item of the application states how its text is read. Left to Qt's guess (the
// default AutoText), a back-end or user string holding a tag (a course name, the header's
// names) would be read as markup: an <img> tag would make the application fetch an address.
#include "source_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The text items (Text, Label, and `name: Text {`) that never set textFormat among their own
// properties, as "file:line".
QStringList itemsWithoutTextFormat(const QString &file)
{
    const std::optional<QStringList> text = lint::readLines(file);
    if (!text)
        return {file + QStringLiteral(": unreadable")};
    const QStringList &lines = *text;
    static const QRegularExpression opener(QStringLiteral(R"(^\s*(?:[A-Za-z.]+\s*:\s*)?(Text|Label)\s*\{\s*(//.*)?$)"));
    static const QRegularExpression ownFormat(QStringLiteral(R"(^\s*textFormat\s*:)"));
    static const QRegularExpression quoted(QStringLiteral(R"("(\\.|[^"\\])*"|`[^`]*`)"));
    QStringList missing;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!opener.match(lines[i]).hasMatch())
            continue;
        int depth = 0;
        bool hasFormat = false;
        for (qsizetype j = i; j < lines.size(); ++j) {
            if (depth == 1 && ownFormat.match(lines[j]).hasMatch())
                hasFormat = true;
            QString code = lines[j];
            code.replace(quoted, QStringLiteral("\"\""));
            depth += int(code.count(u'{')) - int(code.count(u'}'));
            if (depth <= 0)
                break;
        }
        if (!hasFormat)
            missing.append(QStringLiteral("%1:%2").arg(file).arg(i + 1));
    }
    return missing;
}

}  // namespace

TEST(TextFormat, EveryTextItemOfTheApplicationStatesItsFormat)
{
    QStringList missing;
    int items = 0;
    for (const QString &file : lint::sourceFiles(QStringLiteral("src"), {QStringLiteral("*.qml")})) {
        missing += itemsWithoutTextFormat(file);
        ++items;
    }
    EXPECT_GT(items, 50);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}
