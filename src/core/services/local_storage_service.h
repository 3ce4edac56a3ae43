#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The secure key-value store as services see it: short string values under camel-case keys.
// Every operation throws Failure when the store cannot be reached.
class LocalStorageService
{
public:
    virtual ~LocalStorageService() = default;

    virtual QCoro::Task<void> addData(QString key, QString value) = 0;
    // nullopt when the key holds nothing.
    virtual QCoro::Task<std::optional<QString>> readData(QString key) = 0;
    virtual QCoro::Task<void> removeData(QString key) = 0;
    virtual QCoro::Task<void> clearAllData() = 0;
};
