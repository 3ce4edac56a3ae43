#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QException>
#include <QString>

// The file system refused an operation. A QException, so that it crosses from a worker to
// the co_await-er with its type intact.
class FileError : public QException
{
public:
    explicit FileError(const QString &message) : m_what(message.toUtf8()) {}

    const char *what() const noexcept override { return m_what.constData(); }
    void raise() const override { throw *this; }
    FileError *clone() const override { return new FileError(*this); }

private:
    QByteArray m_what;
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
void removeNow(const QString &path);

}  // namespace AtomicFile
