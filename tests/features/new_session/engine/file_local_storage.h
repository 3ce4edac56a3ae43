#pragma once

#include "core/services/local_storage_service.h"

#include <QString>

// A secure store kept in one JSON file, replaced atomically on every write: it survives the
// process, so a test can kill a process in the middle of a save and look at what remains.
class FileLocalStorage : public LocalStorageService
{
public:
    explicit FileLocalStorage(QString path) : m_path(std::move(path)) {}

    QCoro::Task<void> addData(QString key, QString value) override;
    QCoro::Task<std::optional<QString>> readData(QString key) override;
    QCoro::Task<void> removeData(QString key) override;
    QCoro::Task<void> clearAllData() override;

private:
    QString m_path;
};
