#include "core/constants/app_constants.h"

#include "core/constants/build_type.h"
#include "deployment_settings.h"

namespace {
QString initialBaseUrl()
{
    switch (buildType) {
    case BuildType::production:
        return AppConstants::productionBaseUrl(QString::fromUtf8(deployment::backendHost));
    }
    return {};
}

int initialNetworkCallDelay()
{
    switch (buildType) {
    case BuildType::production:
        return 10;
    }
    return 10;
}
}  // namespace

QString AppConstants::baseURL = initialBaseUrl();
int AppConstants::networkCallDelay = initialNetworkCallDelay();
QString AppConstants::token;
QString AppConstants::firstName;
QString AppConstants::lastName;
QString AppConstants::email;
bool AppConstants::isHandGestureSeen = false;
QString AppConstants::appVersion;
QString AppConstants::remoteDataVersion;
QString AppConstants::remoteOffreId;
QString AppConstants::remoteAccountState;
QString AppConstants::registrationPassword;
QString AppConstants::registrationEmail;
bool AppConstants::isTokenDead = false;

QString AppConstants::productionBaseUrl(const QString &host)
{
    return QStringLiteral("https://") + host + QStringLiteral(":50443/v1");
}

void AppConstants::resetToDefaults()
{
    baseURL = initialBaseUrl();
    networkCallDelay = initialNetworkCallDelay();
    token.clear();
    firstName.clear();
    lastName.clear();
    email.clear();
    isHandGestureSeen = false;
    appVersion.clear();
    remoteDataVersion.clear();
    remoteOffreId.clear();
    remoteAccountState.clear();
    registrationPassword.clear();
    registrationEmail.clear();
    isTokenDead = false;
}
