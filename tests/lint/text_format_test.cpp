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
    static const QRegularExpression opener(QStringLiteral(R"(^\s*(?:[A-Za-z.]+\s*:\s*)?(Text|Label)\s*\{\s*(//.*)?$)"));
    static const QRegularExpression ownFormat(QStringLiteral(R"(^\s*textFormat\s*:)"));
    return lint::itemsWithout(file, opener, ownFormat);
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
