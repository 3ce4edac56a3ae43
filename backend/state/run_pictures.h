#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <optional>

namespace backend {

// The bytes of a picture the back-end keeps: those of an upload in a file of the run's pictures
// (RunPictures), read each time they are sent, or, for the sample data's small pictures and what
// tests put in, held in memory. Copies share the file, which is removed with the last of them (a
// photo deleted, an account forgotten, the state reset).
class PictureBytes
{
public:
    PictureBytes() = default;
    // Held in memory.
    PictureBytes(QByteArray bytes) : inMemory_(std::move(bytes)) {}

    // The bytes; empty when there are none or their file cannot be read.
    QByteArray read() const;
    bool isEmpty() const { return !file_ && inMemory_.isEmpty(); }
    // The file that holds them; empty when they are held in memory.
    QString filePath() const;

private:
    friend class RunPictures;
    struct File;

    QByteArray inMemory_;
    std::shared_ptr<const File> file_;
};

// The files of the pictures uploaded during a run, so that however many are kept the server's
// memory does not grow with them: a folder made when the back-end is made, in the system's
// temporary folder and readable by its owner alone, and removed with all it holds when the
// back-end goes (a run keeps nothing for the next). Its files are named by the server, by number,
// never from anything a client sends.
class RunPictures
{
public:
    // Throws std::runtime_error when the folder cannot be made.
    RunPictures();
    RunPictures(const RunPictures &) = delete;
    RunPictures &operator=(const RunPictures &) = delete;

    // `bytes` written whole into a new file of the folder (none written for no bytes: an empty
    // PictureBytes); nullopt when it cannot be written (the disk is full...). Safe on any thread.
    std::optional<PictureBytes> keep(const QByteArray &bytes);
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::atomic<quint64> lastNumber_ = 0;
};

}  // namespace backend
