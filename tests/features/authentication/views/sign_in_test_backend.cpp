#include "sign_in_test_backend.h"

#include "backend/local_backend.h"
#include "core/constants/app_constants.h"
#include "support/quick/app_quick_test_setup.h"

#include <QJSEngine>

SignInTestBackend *SignInTestBackend::create(QQmlEngine *, QJSEngine *)
{
    static SignInTestBackend support;
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

void SignInTestBackend::addAccount(const QString &email, const QString &password, bool confirmed) const
{
    AppQuickTestSetup::backend().addAccount(email, password, QStringLiteral("Yasmine"), QStringLiteral("Larbi"),
                                            confirmed);
}

QString SignInTestBackend::codeFor(const QString &email) const
{
    return AppQuickTestSetup::backend().lastCodeFor(email).value_or(QString());
}

QString SignInTestBackend::registrationPassword() const
{
    return appConstants().registrationPassword();
}
