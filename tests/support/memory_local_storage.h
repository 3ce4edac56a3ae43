#pragma once

#include "core/services/local_storage_service.h"

#include <QMap>
#include <QStringList>

// In-memory secure store for tests: records the order of removals and can be told to fail.
class MemoryLocalStorage : public LocalStorageService
{
public:
    QCoro::Task<void> addData(QString key, QString value) override;
    QCoro::Task<std::optional<QString>> readData(QString key) override;
    QCoro::Task<void> removeData(QString key) override;
    QCoro::Task<void> clearAllData() override;

    QMap<QString, QString> values;
    QStringList removedKeys;  // in the order removeData was called
    int clearCount = 0;
    bool failAll = false;  // every operation throws Failure("Une erreur est survenue")
    // When 0 or more: that many writes succeed, then every write throws as above.
    int failWritesAfter = -1;
    // Every operation first waits for the event loop, as the system keyring does, so that a
    // caller's awaits really suspend.
    bool suspendEachAccess = false;

private:
    QCoro::Task<void> access() const;
};
