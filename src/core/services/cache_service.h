#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The module cache file "/kavro_data.json" in the application's private folder. Reads and
// writes run off the UI thread; a write replaces the file atomically.
class CacheService
{
public:
    CacheService() = default;
    virtual ~CacheService() = default;

    // Whole content; Failure "File not found" when missing or unreadable.
    virtual QCoro::Task<QString> readData();
    virtual QCoro::Task<void> writeData(QString data);
    virtual QCoro::Task<void> deleteData();
    virtual QCoro::Task<bool> isFileExists();
};
