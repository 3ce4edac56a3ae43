#include "features/home/services/home_service.h"

#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"

HomeService::HomeService(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser)
    : m_client(encryption, unauthorizedUser), m_unauthorizedUser(unauthorizedUser)
{
}

HomeService::HomeService()
    : HomeService(locator().get<EncryptionService>(), locator().get<UnauthorizedUserService>())
{
}

QCoro::Task<RemoteAppInfoModel> HomeService::getRemoteAppInfo()
{
    co_return co_await m_client.call(
        network::ApiCall::get(QStringLiteral("/appconfiguration/appinfos")).unexpected(),
        [](const QString &text) { return RemoteAppInfoModel::fromJson(json::parseObject(text.toUtf8())); });
}

QCoro::Task<void> HomeService::resetData()
{
    co_await m_unauthorizedUser->logOutUser();
}
