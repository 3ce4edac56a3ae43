#include "core/utils/app_paths.h"

#include "support/scoped_private_temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
constexpr auto groupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
}

TEST(AppPathsTest, CreatesThePrivateFolderOwnerOnly)
{
    const testsupport::ScopedPrivateTempDir scope;
    ASSERT_FALSE(QFileInfo::exists(scope.path()));

    EXPECT_EQ(AppPaths::privateTempDir(), scope.path());
    const QFileInfo info(scope.path());
    ASSERT_TRUE(info.isDir());
#ifdef Q_OS_UNIX
    EXPECT_FALSE(info.permissions() & groupOrOther);
#endif
}

TEST(AppPathsTest, NarrowsAnExistingFolderToOwnerOnly)
{
    const testsupport::ScopedPrivateTempDir scope;
    ASSERT_TRUE(QDir().mkpath(scope.path()));
    QFile::setPermissions(scope.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther);

    AppPaths::privateTempDir();
#ifdef Q_OS_UNIX
    EXPECT_FALSE(QFileInfo(scope.path()).permissions() & groupOrOther);
#endif
}

TEST(AppPathsTest, StandardFolderIsInThePerUserApplicationData)
{
    const QString dir = AppPaths::privateTempDir();
    EXPECT_EQ(dir, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/tmp"));
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST(AppPathsTest, PrivateTempFileAppendsTheNameToTheFolder)
{
    const testsupport::ScopedPrivateTempDir scope;
    EXPECT_EQ(AppPaths::privateTempFile(QLatin1StringView("/kavro_data.json")),
              scope.path() + QStringLiteral("/kavro_data.json"));
}
