#pragma once

#include "backend/security/password_hash.h"
#include "backend/security/token_hash.h"
#include "backend/state/kept_sign_ins.h"
#include "backend/state/run_pictures.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <vector>

enum class CodePurpose { confirmation, passwordReset };

// A four-digit code e-mailed to an account.
struct IssuedCode
{
    QString code;
    QDateTime expiresAt;
    int wrongAttempts = 0;
};

struct ProfilePicture
{
    backend::PictureBytes full;  // the profile pages' picture
    backend::PictureBytes logo;  // the menu's small avatar
    QByteArray contentType;
};

struct BackendAccount
{
    QString id;
    QString email;  // as registered; looked up without regard to case
    QString firstName;
    QString lastName;
    backend::PasswordHash password;
    bool emailConfirmed = false;
    bool deleted = false;
    bool authorised = true;  // false: barred from signing in ("user_unauthorised")
    // The one live bearer token, as its digest (backend::tokenHash; empty: none): a new sign-in
    // replaces it, which signs the other device out.
    QByteArray tokenHash;
    std::optional<IssuedCode> confirmationCode;
    std::optional<IssuedCode> resetCode;
    QList<QDateTime> codeRequests;  // recent code e-mails, for the spam limit

    QString accountState = QStringLiteral("Valide");  // "Valide" or "Evaluation"
    std::optional<QString> expirationDate;
    int offreId = 1;
    bool profileComplete = true;
    std::optional<ProfilePicture> picture;
    QString deviceToken;

    std::optional<IssuedCode> &code(CodePurpose purpose)
    {
        return purpose == CodePurpose::confirmation ? confirmationCode : resetCode;
    }
    bool hasReducedAccess() const { return accountState == QLatin1StringView("Evaluation"); }
};

// What the application information and the account page tell every user alike.
struct ApplicationInfo
{
    QString minWindowsVersion = QStringLiteral("1.0.0");
    QString minIOSVersion = QStringLiteral("1.0.0");
    QString minAndroidVersion = QStringLiteral("1.0.0");
    int dataVersion = 1;
    QString evaluationBanner;
    QString fullAccessDescription;
    QString reducedAccessDescription;
    QString supportPhoneNumber;
};

// A signed-in call's account is gone: deleted by another call since the call's token was checked.
// The server answers it as a dead token, 401 {"errorKey": "invalid_token"}.
struct AccountGone : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Everything the back-end knows, guarded by BackendContext's lock.
class BackendState
{
public:
    std::vector<BackendAccount> accounts;
    ApplicationInfo application;
    bool sampleData = false;  // the sample users and content are loaded
    int passwordHashIterations = 100000;

    BackendAccount *findByEmail(const QString &email);  // case-insensitive
    BackendAccount *findById(const QString &id);
    BackendAccount *findByToken(const QString &token);
    // Starts a new signed-in session of the account: a fresh token replaces its live one (and the
    // one kept across runs). Answers the token.
    QString signIn(BackendAccount &account);
    // The account of a signed-in call, which its guard has found; AccountGone when it has been
    // deleted since.
    BackendAccount &accountOf(const QString &id);
    // Adds an account under a fresh id; the reference lasts until the next addition.
    BackendAccount &addAccount(BackendAccount account);

    // Removes the account and everything the route modules keep of it.
    void forgetAccount(const QString &id);

    // Where the sample accounts' sign-ins are kept across runs (none: nowhere).
    std::shared_ptr<const KeptSignIns> keptSignIns;

    // The state a route module keeps for itself (a type of its own), created on first use,
    // from this state when T has a constructor taking `const BackendState &` (to seed sample
    // content for the sample users), else default-constructed. Reset with the rest. A module
    // that keeps anything of an account has `void forget(const QString &accountId)`, which
    // forgetAccount calls.
    template<typename T>
    T &module()
    {
        Module &slot = modules_[std::type_index(typeid(T))];
        if (!slot.data) {
            if constexpr (std::is_constructible_v<T, const BackendState &>)
                slot.data = std::make_shared<T>(*this);
            else
                slot.data = std::make_shared<T>();
            // clang-format 14 takes `T &module` in a requires expression for a product.
            // clang-format off
            if constexpr (requires(T &module, const QString &accountId) { module.forget(accountId); })
                slot.forget = [](void *data, const QString &accountId) { static_cast<T *>(data)->forget(accountId); };
            // clang-format on
        }
        return *static_cast<T *>(slot.data.get());
    }

private:
    struct Module
    {
        std::shared_ptr<void> data;
        void (*forget)(void *data, const QString &accountId) = nullptr;
    };

    std::map<std::type_index, Module> modules_;
    int lastAccountNumber_ = 1000;
};
