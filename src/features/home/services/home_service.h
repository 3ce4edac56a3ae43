#pragma once

#include "core/network/api_client.h"
#include "features/home/models/remote_app_info_model.h"

#include <QCoro/QCoroTask>

class CrashReporter;
class EncryptionService;
class UnauthorizedUserService;

// The home route's back-end call and the wipe behind the reset link of its error panel.
class HomeService
{
public:
    HomeService(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser,
                CrashReporter *crashReporter);
    // Takes its services from the locator.
    HomeService();

    // Every failure but a lost connection, a time-out and the sign-in expiry is unexpected:
    // the home screen then offers the reset link. Phones first report an error answer to the
    // crash reporter.
    QCoro::Task<RemoteAppInfoModel> getRemoteAppInfo();
    // The sign-out wipe: stored sign-in, module cache file, pictures and push topics.
    QCoro::Task<void> resetData();

private:
    QCoro::Task<void> reportErrorAnswer(network::ApiResponse response);

    network::ApiClient m_client;
    UnauthorizedUserService *m_unauthorizedUser;
    CrashReporter *m_crashReporter;
};
