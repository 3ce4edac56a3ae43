#include "core/utils/atomic_file.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace AtomicFile {

namespace {
[[noreturn]] void fail(const char *operation, const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("cannot %1 %2: %3").arg(QLatin1StringView(operation), path, reason));
}
}  // namespace

void writeNow(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail("open for writing", path, file.errorString());
    if (file.write(bytes) != bytes.size())
        fail("write", path, file.errorString());
    if (!file.commit())
        fail("save", path, file.errorString());
}

QByteArray readNow(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("open for reading", path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail("read", path, file.errorString());
    return bytes;
}

void removeNow(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        fail("delete", path, file.errorString());
}

// Each future is held in a local before it is awaited: g++ 12 destroys a lambda's captures
// twice when the lambda is a temporary inside a co_await expression.

QCoro::Task<void> write(QString path, QByteArray bytes)
{
    QFuture<void> done = QtConcurrent::run([path, bytes] { writeNow(path, bytes); });
    co_await done;
}

QCoro::Task<QByteArray> read(QString path)
{
    QFuture<QByteArray> bytes = QtConcurrent::run([path] { return readNow(path); });
    co_return co_await bytes;
}

QCoro::Task<bool> exists(QString path)
{
    QFuture<bool> found = QtConcurrent::run([path] { return QFileInfo::exists(path); });
    co_return co_await found;
}

QCoro::Task<void> remove(QString path)
{
    QFuture<void> done = QtConcurrent::run([path] { removeNow(path); });
    co_await done;
}

}  // namespace AtomicFile
