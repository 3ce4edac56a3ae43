/*
 * Keeps the marker's path inside a given folder and checks or writes it on a QtConcurrent worker
 * thread, awaited as coroutines so the calling thread is not blocked.
 */
#include "features/splash/services/installation_marker.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent>

InstallationMarker::InstallationMarker(QString folder)
    : m_filePath(QDir(folder).filePath(QStringLiteral("kavro_app_installed.txt")))
{
}

QCoro::Task<bool> InstallationMarker::exists() const
{
    // The future is named: GCC 12 destroys a lambda twice when it is built inside co_await.
    QFuture<bool> found = QtConcurrent::run([path = m_filePath] { return QFileInfo::exists(path); });
    const bool exists = co_await found;
    co_return exists;
}

QCoro::Task<bool> InstallationMarker::write() const
{
    QFuture<bool> written = QtConcurrent::run([path = m_filePath] {
        QSaveFile file(path);
        // The folder is created first, and QSaveFile replaces the marker only on commit once all 4
        // bytes are written, so a failed write leaves no partial marker.
        return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
               && file.write("true") == 4 && file.commit();
    });
    const bool ok = co_await written;
    co_return ok;
}
