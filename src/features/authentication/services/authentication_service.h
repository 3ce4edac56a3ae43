#pragma once

#include "core/network/api_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <utility>

class AnalyticsService;
class CacheService;
class EncryptionService;
class LocalStorageService;
class NavigationService;

// The back-end calls of the sign-in screens, all made while nobody is signed in: no bearer
// token, and a 401 answer is an error answer like any other (it opens no sign-in-expiry
// dialog). Each call completes with true on a 200 answer and throws a Failure otherwise.
// Passwords go into request bodies only: they are never stored or logged.
class AuthenticationService
{
public:
    AuthenticationService(LocalStorageService *storage, CacheService *cache, AnalyticsService *analytics,
                          const EncryptionService *encryption, NavigationService *navigation);
    AuthenticationService(const AuthenticationService &) = delete;
    AuthenticationService &operator=(const AuthenticationService &) = delete;

    // Stores the sign-in (AppConstants and the secure store) and deletes the module cache file.
    // For an address that is not confirmed it also requests a confirmation code and opens
    // "emailVerification" with the typed address and password before failing.
    QCoro::Task<bool> login(QString email, QString password);
    // Stores the e-mail with isEmailVerified "0" and keeps the registration's address and
    // password in memory (AppConstants) for this run.
    QCoro::Task<bool> registerUser(QString firstName, QString lastName, QString email, QString password);
    // Has the back-end e-mail a code; `path` is sendEmailPath()'s.
    QCoro::Task<bool> sendEmail(QString path);
    // Checks a code: a confirmation code (stores isEmailVerified "1") or a reset code.
    QCoro::Task<bool> confirmEmail(QString token, QString email, bool isConfirmation);
    QCoro::Task<bool> resetPassword(QString confirmPassword, QString token, QString email, QString password);
    // Deletes the stored email, token, firstName and isEmailVerified, in this order, when they
    // belong to `email` (or when no e-mail is stored): leaving the verification of one address
    // must not wipe the stored sign-in of another account.
    QCoro::Task<void> removeRegistrationInfosFromStorage(QString email);

    // The path of a code request: a confirmation code or a password-reset code.
    static QString sendEmailPath(const QString &email, bool isConfirmation);

    static inline const QString emailNotConfirmed = QStringLiteral("Email non confirmé");
    // Error keys the screens tell apart.
    static inline const QString emailNotConfirmedKey = QStringLiteral("email_not_confirmed");
    static inline const QString emailExistConfirmedKey = QStringLiteral("email_exist_confirmed");
    static inline const QString emailExistNotConfirmedKey = QStringLiteral("email_exist_not_confirmed");

private:
    QCoro::Task<void> storeSignIn(QString answer, QString email);
    // Writes the values in order. A store error is logged with its detail and fails as "Une
    // erreur est survenue", after the values already written are removed again.
    static QCoro::Task<void> storeInOrder(LocalStorageService *storage, QList<std::pair<QString, QString>> values);

    network::ApiClient m_client;
    LocalStorageService *m_storage;
    CacheService *m_cache;
    AnalyticsService *m_analytics;
    NavigationService *m_navigation;
};
