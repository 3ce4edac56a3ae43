#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// The secure key-value store as services see it: short string values under camel-case keys.
// Every operation throws Failure when the store cannot be reached.
class LocalStorageService
{
public:
    virtual ~LocalStorageService() = default;

    // Every key the application stores: the one table every write goes through. A keychain
    // cannot list its entries, so the full wipe deletes these one by one; a write under a key
    // missing here is refused (requireStoredKey), so that the wipe covers every stored value.
    static const QStringList &storedKeys();
    // Throws the generic Failure, and logs the key, when `key` is not in the table.
    static void requireStoredKey(const QString &key);

    virtual QCoro::Task<void> addData(QString key, QString value) = 0;
    // nullopt when the key holds nothing.
    virtual QCoro::Task<std::optional<QString>> readData(QString key) = 0;
    virtual QCoro::Task<void> removeData(QString key) = 0;
    virtual QCoro::Task<void> clearAllData() = 0;
};
