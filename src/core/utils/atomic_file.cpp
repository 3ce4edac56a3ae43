#include "core/utils/atomic_file.h"

#include "core/utils/worker.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool existsNow(const QString &path)
{
    return QFileInfo::exists(path);
}

QCoro::Task<void> write(QString path, QByteArray bytes)
{
    co_await runOnWorker(&writeNow, std::move(path), std::move(bytes));
}

QCoro::Task<QByteArray> read(QString path)
{
    co_return co_await runOnWorker(&readNow, std::move(path));
}

QCoro::Task<bool> exists(QString path)
{
    co_return co_await runOnWorker(&existsNow, std::move(path));
}

QCoro::Task<void> remove(QString path)
{
    co_await runOnWorker(&removeNow, std::move(path));
}

}  // namespace AtomicFile
