#pragma once

#include "core/services/local_storage_service.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

// The secure store over the platform keychain (Windows Credential Manager, the Secret Service
// on Linux, the platform stores on phones). Values never fall back to a plain-text file: when
// no keychain answers, every operation throws Failure.
//
// A keychain write is slow (tens of milliseconds: the keychain saves itself each time), so a
// write of the value this run last wrote or read under that key is not sent again. The store
// keeps a digest of each such value, never the value.
class SecureStorageService : public LocalStorageService
{
public:
    // serviceName groups the application's entries in the keychain.
    explicit SecureStorageService(QString serviceName = QStringLiteral("Kavro"));

    // The table of stored keys (LocalStorageService::storedKeys): clearAllData deletes each,
    // and addData refuses any other key.
    static const QStringList &knownKeys();

    QCoro::Task<void> addData(QString key, QString value) override;
    QCoro::Task<std::optional<QString>> readData(QString key) override;
    QCoro::Task<void> removeData(QString key) override;
    QCoro::Task<void> clearAllData() override;

private:
    template<typename Job>
    auto makeJob(const QString &key) const;

    static QByteArray digest(const QString &value);
    // Forgets what the key holds until the write or removal that starts now has ended.
    quint64 startChange(const QString &key);

    QString m_serviceName;
    // Key -> digest of the value the keychain is known to hold under it. A key is absent while
    // a write or removal of it runs, and after one failed; a read or write that ends after a
    // later change of its key started records nothing.
    QHash<QString, QByteArray> m_known;
    QHash<QString, quint64> m_lastChange;
    quint64 m_changes = 0;
};
