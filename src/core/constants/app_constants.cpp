/*
 * Holds the process-wide settings and facts about the user behind setters that notify only on a
 * real change. Start values come from the build type: the production flavour points at the
 * deployment host and gives back-end calls a limit of 10. The constructor fills every value
 * through resetToDefaults(). QML's create() hands out the locator's instance instead of building
 * one, so QML and C++ share one object.
 */
#include "core/constants/app_constants.h"

#include "core/constants/build_type.h"
#include "core/service_locator/locator.h"
#include "deployment_settings.h"

#include <QJSEngine>

namespace {
// The only build type is production, so the switch always returns the host's address; the empty
// return after it is reached by no BuildType value.
QString initialBaseUrl()
{
    switch (buildType) {
    case BuildType::production:
        return AppConstants::productionBaseUrl(QString::fromUtf8(deployment::backendHost));
    }
    return {};
}

// Both roads give 10, so the limit is the same whatever the switch takes.
int initialNetworkCallDelay()
{
    switch (buildType) {
    case BuildType::production:
        return 10;
    }
    return 10;
}
}  // namespace

AppConstants::AppConstants(QObject *parent) : QObject(parent)
{
    // The setters run while nothing can be connected yet, so the signals for baseURL and
    // networkCallDelay, whose values move off the member defaults here, reach no one.
    resetToDefaults();
}

AppConstants *AppConstants::create(QQmlEngine *, QJSEngine *)
{
    AppConstants *constants = &appConstants();
    // Without C++ ownership the QML engine would take ownership of the returned singleton and
    // could delete it, although the locator owns it.
    QJSEngine::setObjectOwnership(constants, QJSEngine::CppOwnership);
    return constants;
}

AppConstants &appConstants()
{
    // Every caller gets the same locator-held instance, so a value set in C++ is the value QML
    // reads.
    return locator().appConstants();
}

void AppConstants::setBaseURL(const QString &value)
{
    // An equal value returns before the signal, so writing the same value twice notifies once and
    // leaves bindings untouched.
    if (m_baseURL == value)
        return;
    m_baseURL = value;
    emit baseURLChanged();
}

void AppConstants::setNetworkCallDelay(int value)
{
    if (m_networkCallDelay == value)
        return;
    m_networkCallDelay = value;
    emit networkCallDelayChanged();
}

void AppConstants::setToken(const QString &value)
{
    if (m_token == value)
        return;
    m_token = value;
    emit tokenChanged();
}

void AppConstants::setFirstName(const QString &value)
{
    if (m_firstName == value)
        return;
    m_firstName = value;
    emit firstNameChanged();
}

void AppConstants::setLastName(const QString &value)
{
    if (m_lastName == value)
        return;
    m_lastName = value;
    emit lastNameChanged();
}

void AppConstants::setEmail(const QString &value)
{
    if (m_email == value)
        return;
    m_email = value;
    emit emailChanged();
}

void AppConstants::setIsHandGestureSeen(bool value)
{
    if (m_isHandGestureSeen == value)
        return;
    m_isHandGestureSeen = value;
    emit isHandGestureSeenChanged();
}

void AppConstants::setAppVersion(const QString &value)
{
    if (m_appVersion == value)
        return;
    m_appVersion = value;
    emit appVersionChanged();
}

void AppConstants::setRemoteDataVersion(const QString &value)
{
    if (m_remoteDataVersion == value)
        return;
    m_remoteDataVersion = value;
    emit remoteDataVersionChanged();
}

void AppConstants::setRemoteOffreId(const QString &value)
{
    if (m_remoteOffreId == value)
        return;
    m_remoteOffreId = value;
    emit remoteOffreIdChanged();
}

void AppConstants::setRemoteAccountState(const QString &value)
{
    if (m_remoteAccountState == value)
        return;
    m_remoteAccountState = value;
    emit remoteAccountStateChanged();
}

void AppConstants::setRegistrationPassword(const QString &value)
{
    if (m_registrationPassword == value)
        return;
    m_registrationPassword = value;
    emit registrationPasswordChanged();
}

void AppConstants::setRegistrationEmail(const QString &value)
{
    if (m_registrationEmail == value)
        return;
    m_registrationEmail = value;
    emit registrationEmailChanged();
}

void AppConstants::setIsTokenDead(bool value)
{
    if (m_isTokenDead == value)
        return;
    m_isTokenDead = value;
    emit isTokenDeadChanged();
}

QString AppConstants::productionBaseUrl(const QString &host)
{
    // Only the host varies; the port 50443 and the path /v1 are fixed.
    return QStringLiteral("https://") + host + QStringLiteral(":50443/v1");
}

void AppConstants::resetToDefaults()
{
    // Each setter notifies only what differs, so a reset of an object already at its start values
    // emits nothing. The token and the registration password are cleared along with the rest.
    setBaseURL(initialBaseUrl());
    setNetworkCallDelay(initialNetworkCallDelay());
    setToken(QString());
    setFirstName(QString());
    setLastName(QString());
    setEmail(QString());
    setIsHandGestureSeen(false);
    setAppVersion(QString());
    setRemoteDataVersion(QString());
    setRemoteOffreId(QString());
    setRemoteAccountState(QString());
    setRegistrationPassword(QString());
    setRegistrationEmail(QString());
    setIsTokenDead(false);
}
