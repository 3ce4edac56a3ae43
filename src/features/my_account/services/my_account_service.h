#pragma once

#include "core/network/api_client.h"
#include "features/my_account/models/account_info_model.h"

#include <QCoro/QCoroTask>

class EncryptionService;
class UnauthorizedUserService;

// The account page's back-end call.
class MyAccountService
{
public:
    MyAccountService(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser);
    // Takes its services from the locator.
    MyAccountService();

    QCoro::Task<AccountInfoModel> getAccountInfo();

private:
    network::ApiClient m_client;
};
