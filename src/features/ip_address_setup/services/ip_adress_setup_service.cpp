/*
 * Stores the given address in local storage under the key "localBuildURL" and finishes once that
 * write has been awaited.
 */
#include "features/ip_address_setup/services/ip_adress_setup_service.h"

#include "core/services/local_storage_service.h"

IpAdressSetupService::IpAdressSetupService(LocalStorageService *storage) : m_storage(storage) {}

QCoro::Task<void> IpAdressSetupService::saveLocalBuildURL(QString address)
{
    co_await m_storage->addData(QStringLiteral("localBuildURL"), address);
}
