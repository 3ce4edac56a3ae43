#include "core/utils/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QStandardPaths>

namespace {
Q_LOGGING_CATEGORY(lcPaths, "kavro.paths")

constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QMutex g_overrideMutex;
QString g_override;

QString standardPrivateTempDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/tmp");
}

// Creates the folder owner-only, or narrows an existing one to owner-only. Failures are only
// logged: the file operation that follows reports its own error to the caller.
void ensurePrivateDir(const QString &path)
{
    constexpr auto groupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                  | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileInfo info(path);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        if (!QDir().mkdir(path, ownerOnly) && !QFileInfo(path).isDir())
            qCWarning(lcPaths) << "cannot create the private folder" << path;
    } else if (info.isDir() && (info.permissions() & groupOrOther)) {
        QFile::setPermissions(path, ownerOnly);
    }
}
}  // namespace

QString AppPaths::privateTempDir()
{
    QString path;
    {
        const QMutexLocker lock(&g_overrideMutex);
        path = g_override;
    }
    if (path.isEmpty())
        path = standardPrivateTempDir();
    ensurePrivateDir(path);
    return path;
}

QString AppPaths::privateTempFile(QLatin1StringView fileName)
{
    Q_ASSERT(fileName.startsWith(QLatin1Char('/')));
    return privateTempDir() + fileName;
}

void AppPaths::setPrivateTempDirForTesting(const QString &dir)
{
    const QMutexLocker lock(&g_overrideMutex);
    g_override = dir;
}
