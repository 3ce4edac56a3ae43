// Every tap handler of the application states how it holds a press (its gesture policy). Left
// to the default, a handler only watches the press: a handler of an item under it (the card
// around a thumbnail, the card under a sheet) then takes the same tap, so one tap has two
// takers. A control's tap handler holds the press for itself (ExclusiveTapHandler, or a policy
// that grabs on press); a handler that only watches says so, and why, where it is written.
#include "source_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

TEST(TapHandlers, EveryTapHandlerOfTheApplicationStatesHowItHoldsAPress)
{
    static const QRegularExpression opener(QStringLiteral(R"(^\s*TapHandler\s*\{)"));
    static const QRegularExpression policy(QStringLiteral(R"(^\s*gesturePolicy\s*:)"));
    QStringList missing;
    int files = 0;
    for (const QString &file : lint::sourceFiles(QStringLiteral("src"), {QStringLiteral("*.qml")})) {
        missing += lint::itemsWithout(file, opener, policy);
        ++files;
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(missing.isEmpty()) << "tap handlers without a gesture policy:\n" << missing.join(u'\n').toStdString();
}
