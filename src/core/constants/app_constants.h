#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Process-wide settings and facts about the signed-in user, held in memory for the run. One
// instance, owned by the locator (`appConstants()`); every value notifies its change, so a screen
// that shows one (the first name of the greeting) follows it. QML sees it as the singleton
// `AppConstants`.
class AppConstants : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString baseURL READ baseURL WRITE setBaseURL NOTIFY baseURLChanged)
    Q_PROPERTY(int networkCallDelay READ networkCallDelay WRITE setNetworkCallDelay NOTIFY networkCallDelayChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY lastNameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool isHandGestureSeen READ isHandGestureSeen WRITE setIsHandGestureSeen NOTIFY isHandGestureSeenChanged)
    Q_PROPERTY(QString appVersion READ appVersion WRITE setAppVersion NOTIFY appVersionChanged)
    Q_PROPERTY(
        QString remoteDataVersion READ remoteDataVersion WRITE setRemoteDataVersion NOTIFY remoteDataVersionChanged)
    Q_PROPERTY(QString remoteOffreId READ remoteOffreId WRITE setRemoteOffreId NOTIFY remoteOffreIdChanged)
    Q_PROPERTY(
        QString remoteAccountState READ remoteAccountState WRITE setRemoteAccountState NOTIFY remoteAccountStateChanged)
    Q_PROPERTY(QString registrationPassword READ registrationPassword WRITE setRegistrationPassword NOTIFY
                   registrationPasswordChanged)
    Q_PROPERTY(
        QString registrationEmail READ registrationEmail WRITE setRegistrationEmail NOTIFY registrationEmailChanged)
    Q_PROPERTY(bool isTokenDead READ isTokenDead WRITE setIsTokenDead NOTIFY isTokenDeadChanged)

public:
    // Not default-constructible, so that QML takes the locator's instance through create().
    explicit AppConstants(QObject *parent);
    // The locator's instance, owned by C++.
    static AppConstants *create(QQmlEngine *, QJSEngine *);

    // "https://" + deployment host + ":50443/v1"; the IP address setup screen may change it.
    const QString &baseURL() const { return m_baseURL; }
    void setBaseURL(const QString &value);
    // Whole-exchange limit of a back-end call, in seconds (uploads have none).
    int networkCallDelay() const { return m_networkCallDelay; }
    void setNetworkCallDelay(int value);
    const QString &token() const { return m_token; }
    void setToken(const QString &value);
    const QString &firstName() const { return m_firstName; }
    void setFirstName(const QString &value);
    const QString &lastName() const { return m_lastName; }
    void setLastName(const QString &value);
    const QString &email() const { return m_email; }
    void setEmail(const QString &value);
    bool isHandGestureSeen() const { return m_isHandGestureSeen; }
    void setIsHandGestureSeen(bool value);
    const QString &appVersion() const { return m_appVersion; }
    void setAppVersion(const QString &value);
    const QString &remoteDataVersion() const { return m_remoteDataVersion; }
    void setRemoteDataVersion(const QString &value);
    const QString &remoteOffreId() const { return m_remoteOffreId; }
    void setRemoteOffreId(const QString &value);
    const QString &remoteAccountState() const { return m_remoteAccountState; }
    void setRemoteAccountState(const QString &value);
    // Password typed at registration, memory only; empty means none.
    const QString &registrationPassword() const { return m_registrationPassword; }
    void setRegistrationPassword(const QString &value);
    // The address of that registration: an e-mail link may hand the password on only to the
    // verification of this address.
    const QString &registrationEmail() const { return m_registrationEmail; }
    void setRegistrationEmail(const QString &value);
    bool isTokenDead() const { return m_isTokenDead; }
    void setIsTokenDead(bool value);

    // Address of the production back-end for a host name.
    static QString productionBaseUrl(const QString &host);
    // Resets every value to its start value (used by tests).
    void resetToDefaults();

signals:
    void baseURLChanged();
    void networkCallDelayChanged();
    void tokenChanged();
    void firstNameChanged();
    void lastNameChanged();
    void emailChanged();
    void isHandGestureSeenChanged();
    void appVersionChanged();
    void remoteDataVersionChanged();
    void remoteOffreIdChanged();
    void remoteAccountStateChanged();
    void registrationPasswordChanged();
    void registrationEmailChanged();
    void isTokenDeadChanged();

private:
    QString m_baseURL;
    int m_networkCallDelay = 0;
    QString m_token;
    QString m_firstName;
    QString m_lastName;
    QString m_email;
    bool m_isHandGestureSeen = false;
    QString m_appVersion;
    QString m_remoteDataVersion;
    QString m_remoteOffreId;
    QString m_remoteAccountState;
    QString m_registrationPassword;
    QString m_registrationEmail;
    bool m_isTokenDead = false;
};

// The one instance of the run (owned by the locator, created on first use).
AppConstants &appConstants();
