/*
 * Keeps uploaded picture bytes as numbered files in a folder of the run and returns a PictureBytes
 * that reads them back when asked. keep writes each file through QSaveFile, then wraps its path in
 * a File that every copy of the returned PictureBytes shares; when the last copy goes, the file is
 * removed.
 */
#include "backend/state/run_pictures.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace backend {

struct PictureBytes::File
{
    explicit File(QString p) : path(std::move(p)) {}
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    // This runs once the last PictureBytes sharing this File is destroyed, so deleting a photo
    // frees its file with no other bookkeeping.
    ~File() { QFile::remove(path); }

    const QString path;
};

QByteArray PictureBytes::read() const
{
    if (!file_)
        return inMemory_;
    QFile file(file_->path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PictureBytes::filePath() const
{
    return file_ ? file_->path : QString();
}

RunPictures::RunPictures() : dir_(QDir(QDir::tempPath()).filePath(QStringLiteral("kavro-pictures-XXXXXX")))
{
    if (!dir_.isValid()
        || !QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw std::runtime_error("cannot make a folder for the run's pictures in " + QDir::tempPath().toStdString()
                                 + ": " + dir_.errorString().toStdString());
}

std::optional<PictureBytes> RunPictures::keep(const QByteArray &bytes)
{
    // An empty upload is a success with nothing stored, not nullopt, which callers read as a write
    // failure.
    if (bytes.isEmpty())
        return PictureBytes();
    // The atomic pre-increment gives each call its own number (1.jpg, 2.jpg…), even with
    // concurrent callers.
    const QString path = QDir(dir_.path()).filePath(QString::number(++lastNumber_) + QStringLiteral(".jpg"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    PictureBytes kept;
    kept.file_ = std::make_shared<const PictureBytes::File>(path);
    return kept;
}

}  // namespace backend
