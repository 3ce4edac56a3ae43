/*
 * Backs the profile page. The name and address are read from appConstants each time their
 * properties are read. The refreshed signal makes the page read them again after the editing
 * screen closes. The open methods push the profile's routes. Only the editing route is awaited for
 * a result, and only the change-password route gets arguments.
 */
#include "features/my_profile/views/my_profile_main_view_state.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/extensions/string_extensions.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"
#include "features/my_profile/my_profile_routes.h"

#include <QStringList>

MyProfileMainViewState::MyProfileMainViewState(QObject *parent)
    : QObject(parent), m_navigation(locator().get<NavigationService>())
{
}

QString MyProfileMainViewState::formatFullName(const QString &firstName, const QString &lastName)
{
    // A name that is empty once trimmed is left out rather than shown as a lone blank.
    QStringList parts;
    // e.g. " marie " and "" give "Marie"; two blank names give the empty string.
    for (const QString &name : {firstName, lastName}) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            parts.append(StringExtensions::capitalizeFirstLetter(trimmed));
    }
    return parts.join(u' ');
}

QString MyProfileMainViewState::fullName() const
{
    return formatFullName(appConstants().firstName(), appConstants().lastName());
}

QString MyProfileMainViewState::formatEmail(const QString &email)
{
    return email.trimmed().toLower();
}

QString MyProfileMainViewState::displayedEmail() const
{
    return formatEmail(appConstants().email());
}

QString MyProfileMainViewState::pictureAddress() const
{
    // The same address that is evicted after an upload, so this page loads the new picture once
    // the old one is gone.
    return appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=false");
}

void MyProfileMainViewState::openModifyInfos()
{
    // The returned task is not awaited here; runAction starts it and it runs on its own.
    modifyInfos();
}

QCoro::Task<void> MyProfileMainViewState::modifyInfos()
{
    // The page is redrawn however the editing screen closed.
    return runAction(this, m_navigation->pushNamedForResult(MyProfileRoutes::modifyInfos))
        .onSuccess([this](const QVariant &) { emit refreshed(); })
        .start();
}

void MyProfileMainViewState::openSettings()
{
    m_navigation->pushNamed(MyProfileRoutes::settings);
}

void MyProfileMainViewState::openChangePassword()
{
    // canGoBack true with no code: the change-password screen starts on its code request and pops
    // back to this page.
    m_navigation->pushNamed(MyProfileRoutes::changePassword,
                            MyProfileChangePasswordViewArguments{true, std::nullopt}.toVariantMap());
}

void MyProfileMainViewState::openDeleteAccount()
{
    m_navigation->pushNamed(MyProfileRoutes::deleteAccount);
}

void MyProfileMainViewState::openAbout()
{
    m_navigation->pushNamed(MyProfileRoutes::about);
}
