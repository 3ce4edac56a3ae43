#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class LocalStorageService;

// Keeps the back-end address typed on the IP address setup screen under `localBuildURL`.
class IpAdressSetupService
{
public:
    explicit IpAdressSetupService(LocalStorageService *storage);
    virtual ~IpAdressSetupService() = default;

    QCoro::Task<void> saveLocalBuildURL(QString address);

private:
    LocalStorageService *m_storage;
};
