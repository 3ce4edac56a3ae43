/*
 * Fetches the account with GET "/moncompte". The request goes through an ApiClient built from the
 * encryption and unauthorized-user services, and the answer text is parsed into an
 * AccountInfoModel.
 */
#include "features/my_account/services/my_account_service.h"

#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"

MyAccountService::MyAccountService(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser)
    : m_client(encryption, unauthorizedUser)
{
}

MyAccountService::MyAccountService()
    : MyAccountService(locator().get<EncryptionService>(), locator().get<UnauthorizedUserService>())
{
}

QCoro::Task<AccountInfoModel> MyAccountService::getAccountInfo()
{
    // The answer text is encoded as UTF-8, parsed as a JSON object and read by
    // AccountInfoModel::fromJson.
    co_return co_await m_client.call(network::ApiCall::get(QStringLiteral("/moncompte")), [](const QString &text) {
        return AccountInfoModel::fromJson(json::parseObject(text.toUtf8()));
    });
}
