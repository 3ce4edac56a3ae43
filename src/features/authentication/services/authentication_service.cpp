/*
 * Makes the back-end calls of the sign-in screens. Each method builds a JSON body, posts it
 * through the ApiClient with a table that maps error keys to displayed messages, and on success
 * records follow-up state. Storage writes go through storeInOrder, which removes a partial write
 * before failing. Errors that are not Failures, from storage or parsing, are turned into Failures
 * with rethrowAsFailure, so callers see one exception type. login also reacts to an unconfirmed
 * address by requesting a code and pushing the verification screen before it rethrows.
 */
#include "features/authentication/services/authentication_service.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/network/api_path.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/services/cache_service.h"
#include "core/services/local_storage_service.h"
#include "core/utils/json.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/models/email_verification_view_arguments.h"
#include "features/authentication/models/sign_in_answer.h"

using network::ApiCall;
using network::ApiPath;
using network::ErrorMessage;

namespace {

namespace keys {
const QString token = QStringLiteral("token");
const QString firstName = QStringLiteral("firstName");
const QString lastName = QStringLiteral("lastName");
const QString email = QStringLiteral("email");
const QString isEmailVerified = QStringLiteral("isEmailVerified");
}  // namespace keys

const ErrorMessage accountDeleted{QStringLiteral("account_deleted"), QStringLiteral("Compte supprimé")};
const ErrorMessage userUnauthorised{QStringLiteral("user_unauthorised"), QStringLiteral("Utilisateur non autorisé")};
// Built from the class's public key and message, so the screens compare refusals against the same
// key the tables use.
const ErrorMessage emailNotConfirmed{AuthenticationService::emailNotConfirmedKey,
                                     AuthenticationService::emailNotConfirmed};

// Each table maps a back-end error key to its displayed message; accountDeleted, userUnauthorised
// and emailNotConfirmed are shared by several tables.
const QList<ErrorMessage> loginErrors{
    {QStringLiteral("email_or_password_incorrect"), QStringLiteral("Email ou mot de passe incorrect")},
    emailNotConfirmed,
    userUnauthorised,
    accountDeleted,
};

const QList<ErrorMessage> registerErrors{
    {AuthenticationService::emailExistConfirmedKey, QStringLiteral("Email existe déjà")},
    {AuthenticationService::emailExistNotConfirmedKey, AuthenticationService::emailNotConfirmed},
};

const QList<ErrorMessage> sendEmailErrors{
    {QStringLiteral("confirmation_key_spam"), QStringLiteral("Vous avez envoyé plusieurs demandes de vérification")},
    {QStringLiteral("email_already_confirmed"), QStringLiteral("Email déjà confirmé")},
    emailNotConfirmed,
    accountDeleted,
    userUnauthorised,
    {QStringLiteral("user_not_found"), QStringLiteral("Utilisateur non trouvé")},
};
// Given only to sendEmail, as the call's generic message beside its table.
const QString sendEmailGeneric = QStringLiteral("Une erreur est survenue lors de l'envoi de l'email");

const QList<ErrorMessage> confirmEmailErrors{
    {QStringLiteral("wrong_confirmation_key"), QStringLiteral("Code de confirmation erroné")},
    {QStringLiteral("Invalid_Token"), QStringLiteral("Code de confirmation erroné")},
    {QStringLiteral("ConfirmationKey_Expired"), QStringLiteral("Code de confirmation expiré")},
};

const QList<ErrorMessage> resetPasswordErrors{
    {QStringLiteral("Same_Password"),
     QStringLiteral("Vous avez entré votre ancien mot de passe, essayez-en un nouveau")},
    accountDeleted,
    userUnauthorised,
    emailNotConfirmed,
};

// A POST of the sign-in road with a JSON body.
ApiCall signInPost(const QString &path, const json::ObjectWriter &body, QList<ErrorMessage> errors)
{
    // signIn() puts the call on the sign-in road, and errors() attaches the table for this
    // endpoint.
    ApiCall call = ApiCall::post(path, body.toJson());
    call.signIn().errors(std::move(errors));
    return call;
}

}  // namespace

AuthenticationService::AuthenticationService(LocalStorageService *storage, CacheService *cache,
                                             AnalyticsService *analytics, const EncryptionService *encryption,
                                             NavigationService *navigation)
    : m_client(encryption), m_storage(storage), m_cache(cache), m_analytics(analytics), m_navigation(navigation)
{
}

QCoro::Task<void> AuthenticationService::storeInOrder(LocalStorageService *storage,
                                                      QList<std::pair<QString, QString>> values)
{
    // written stops at the index that failed. Example: with four values and the third failing,
    // written is 2, and only the first two are removed.
    qsizetype written = 0;
    QString error;
    try {
        for (; written < values.size(); ++written)
            co_await storage->addData(values[written].first, values[written].second);
    } catch (const Failure &failure) {
        error = failure.message;
    }
    if (written == values.size())
        co_return;
    qWarning("The secure store refused a sign-in value: %s", qPrintable(error));
    // Each removal swallows its own failure, so every earlier key still gets its removal attempt.
    for (qsizetype i = 0; i < written; ++i) {
        try {
            co_await storage->removeData(values[i].first);
        } catch (const Failure &) {
            // Nothing more can be done: the store is failing.
        }
    }
    // The detail stays in the log; callers only see the generic failure.
    throw Failure::generic();
}

QString AuthenticationService::sendEmailPath(const QString &email, bool isConfirmation)
{
    // Example: isConfirmation true gives "/confirmationemail", then the address as one segment,
    // then "/sendemail"; false uses "/resetpassword" instead.
    return ApiPath(isConfirmation ? u"/confirmationemail" : u"/resetpassword").segment(email).append(u"/sendemail");
}

QCoro::Task<bool> AuthenticationService::login(QString email, QString password)
{
    const json::ObjectWriter body =
        json::ObjectWriter().add(QLatin1StringView("email"), email).add(QLatin1StringView("password"), password);
    QString answer;
    try {
        answer = co_await m_client.call(signInPost(QStringLiteral("/authentication"), body, loginErrors));
    } catch (const Failure &failure) {
        // Only the unconfirmed-address refusal triggers the code request and navigation; every
        // other refusal is just rethrown below.
        if (failure.isRefusedWith(emailNotConfirmedKey)) {
            // Neither is awaited: the login screen shows the failure beneath the verification
            // screen, and the code request's outcome is of no use here.
            sendEmail(sendEmailPath(email, true));
            // canGoBack true lets back return to login; the typed password lets the screen sign in
            // once the code is confirmed.
            m_navigation->pushNamed(AuthenticationRoutes::emailVerification,
                                    EmailVerificationViewArguments{email, true, password, std::nullopt}.toVariantMap());
        }
        throw;
    }
    try {
        co_await storeSignIn(std::move(answer), std::move(email));
    } catch (...) {
        // A storage or parse error becomes a Failure, so the controller's callers catch one type.
        network::rethrowAsFailure(std::current_exception());
    }
    co_return true;
}

QCoro::Task<void> AuthenticationService::storeSignIn(QString answer, QString email)
{
    const bool cached = co_await m_cache->isFileExists();
    if (cached)
        co_await m_cache->deleteData();
    co_await m_analytics->logLogin();
    // Parsing comes after the cache deletion and the login log, so a malformed answer still leaves
    // the cache cleared.
    const SignInAnswer signIn = SignInAnswer::fromJson(json::parseObject(answer.toUtf8()));
    // The store first: when it fails, the run is not signed in either.
    // (Named first: g++ 12 miscompiles a braced list inside a co_await expression.)
    QList<std::pair<QString, QString>> values;
    values.append({keys::token, signIn.token});
    values.append({keys::firstName, signIn.firstName});
    values.append({keys::lastName, signIn.lastName});
    values.append({keys::email, email});
    // If the store fails, AppConstants are not touched, so the run keeps its previous sign-in
    // state.
    co_await storeInOrder(m_storage, std::move(values));
    appConstants().setToken(signIn.token);
    appConstants().setFirstName(signIn.firstName);
    appConstants().setLastName(signIn.lastName);
    appConstants().setEmail(email);
}

QCoro::Task<bool> AuthenticationService::registerUser(QString firstName, QString lastName, QString email,
                                                      QString password)
{
    const json::ObjectWriter body = json::ObjectWriter()
                                        .add(QLatin1StringView("firstName"), firstName)
                                        .add(QLatin1StringView("lastName"), lastName)
                                        .add(QLatin1StringView("email"), email)
                                        .add(QLatin1StringView("password"), password);
    // The response body is ignored; success alone lets registration go on.
    co_await m_client.call(signInPost(QStringLiteral("/registration"), body, registerErrors));
    try {
        co_await m_analytics->logSignUp();
        QList<std::pair<QString, QString>> values;
        values.append({keys::email, email});
        // Stored as text "0"; confirmEmail later overwrites it with "1".
        values.append({keys::isEmailVerified, QStringLiteral("0")});
        co_await storeInOrder(m_storage, std::move(values));
    } catch (...) {
        network::rethrowAsFailure(std::current_exception());
    }
    // Set only after storage succeeds; the registration link handler reads these to decide whether
    // to attach the password.
    appConstants().setRegistrationEmail(email);
    appConstants().setRegistrationPassword(password);
    co_return true;
}

QCoro::Task<bool> AuthenticationService::sendEmail(QString path)
{
    ApiCall call = ApiCall::post(std::move(path));
    call.signIn().errors(sendEmailErrors).generic(sendEmailGeneric);
    co_await m_client.call(std::move(call));
    co_return true;
}

QCoro::Task<bool> AuthenticationService::confirmEmail(QString token, QString email, bool isConfirmation)
{
    // A confirmation posts to "/confirmationemail/<address>"; a reset code goes to
    // "/resetpassword/<address>/validatetoken".
    const QString path = isConfirmation ? ApiPath(u"/confirmationemail").segment(email)
                                        : ApiPath(u"/resetpassword").segment(email).append(u"/validatetoken");
    const json::ObjectWriter body = json::ObjectWriter().add(QLatin1StringView("token"), token);
    co_await m_client.call(signInPost(path, body, confirmEmailErrors));
    // A reset-code check stores nothing; only a confirmation marks the address as verified.
    if (isConfirmation) {
        try {
            QList<std::pair<QString, QString>> values;
            values.append({keys::isEmailVerified, QStringLiteral("1")});
            co_await storeInOrder(m_storage, std::move(values));
        } catch (...) {
            network::rethrowAsFailure(std::current_exception());
        }
    }
    co_return true;
}

QCoro::Task<bool> AuthenticationService::resetPassword(QString confirmPassword, QString token, QString email,
                                                       QString password)
{
    const json::ObjectWriter body = json::ObjectWriter()
                                        .add(QLatin1StringView("password"), password)
                                        .add(QLatin1StringView("confirmPassword"), confirmPassword)
                                        .add(QLatin1StringView("email"), email)
                                        .add(QLatin1StringView("token"), token);
    // Nothing is stored and no sign-in follows; the screen decides what comes next.
    co_await m_client.call(signInPost(QStringLiteral("/resetpassword"), body, resetPasswordErrors));
    co_return true;
}

QCoro::Task<void> AuthenticationService::removeRegistrationInfosFromStorage(QString email)
{
    const std::optional<QString> storedEmail = co_await m_storage->readData(keys::email);
    if (storedEmail && storedEmail->compare(email, Qt::CaseInsensitive) != 0)
        co_return;
    // A removal failure is not caught here, so it stops the loop and reaches the caller with the
    // later keys still stored.
    for (const QString &key : {keys::email, keys::token, keys::firstName, keys::isEmailVerified})
        co_await m_storage->removeData(key);
}
