#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

// The file system refused an operation.
class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Every file the application writes goes through here. A write replaces the whole content
// at once (a temporary sibling renamed over the target), so a crash or a full disk never
// leaves a half-written file. The coroutine forms run on a worker thread; the *Now forms are
// for code that already runs on one. All of them throw FileError.
namespace AtomicFile {

QCoro::Task<void> write(QString path, QByteArray bytes);
QCoro::Task<QByteArray> read(QString path);
QCoro::Task<bool> exists(QString path);
// A missing file is an error, as any refusal of the file system.
QCoro::Task<void> remove(QString path);

void writeNow(const QString &path, const QByteArray &bytes);
QByteArray readNow(const QString &path);
bool existsNow(const QString &path);
void removeNow(const QString &path);

}  // namespace AtomicFile
