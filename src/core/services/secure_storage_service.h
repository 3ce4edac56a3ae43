#pragma once

#include "core/services/local_storage_service.h"

#include <QStringList>

// The secure store over the platform keychain (Windows Credential Manager, the Secret Service
// on Linux, the platform stores on phones). Values never fall back to a plain-text file: when
// no keychain answers, every operation throws Failure.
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

    QString m_serviceName;
};
