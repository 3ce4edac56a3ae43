/*
 * Checks which addresses the desktop URL launcher reports it can open, running its asynchronous
 * canLaunch to completion for each case.
 */
#include "core/platform/url_launcher.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using testsupport::runTask;

TEST(DesktopPlatformTest, UrlLauncherKnowsWhatItCanOpen)
{
    DesktopUrlLauncher launcher;
    // The scheme's case is ignored, an empty or schemeless address is refused, and the tel case is
    // only expected off Windows.
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("https://kavro.example/telecharger"), true},
        {QStringLiteral("HTTP://kavro.example"), true},
        {QStringLiteral("mailto:support@kavro.example"), true},
        {QString(), false},
        {QStringLiteral("no scheme at all"), false},
#ifndef Q_OS_WIN
        {QStringLiteral("tel://0555123456"), false},
#endif
    };
    for (const auto &[address, expected] : cases) {
        // Tags any failed expectation with the address that caused it.
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(runTask(launcher.canLaunch(QUrl(address))), expected);
    }
}
