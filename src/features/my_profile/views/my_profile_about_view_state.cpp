#include "features/my_profile/views/my_profile_about_view_state.h"

#include "core/models/failure.h"
#include "core/platform/url_launcher.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "deployment_settings.h"

#include <QUrl>

MyProfileAboutViewState::MyProfileAboutViewState(QObject *parent)
    : MyProfileAboutViewState(locator().get<UrlLauncher>(), parent)
{
}

MyProfileAboutViewState::MyProfileAboutViewState(UrlLauncher *launcher, QObject *parent)
    : QObject(parent), m_launcher(launcher)
{
}

QString MyProfileAboutViewState::privacyPolicyAddress()
{
    return QString::fromUtf8(deployment::privacyPolicyPage);
}

QString MyProfileAboutViewState::termsOfServiceAddress()
{
    return QString::fromUtf8(deployment::termsOfServicePage);
}

void MyProfileAboutViewState::launchURL(bool privacyPolicy)
{
    launch(privacyPolicy ? privacyPolicyAddress() : termsOfServiceAddress());
}

QCoro::Task<void> MyProfileAboutViewState::launch(QString address)
{
    // The launcher outlives the page; the toast needs no page either.
    UrlLauncher *launcher = m_launcher;
    const QUrl url(address);
    const bool canLaunch = co_await launcher->canLaunch(url);
    bool launched = false;
    if (canLaunch)
        launched = co_await launcher->launch(url);
    // The system may say it can and still fail (no web browser behind the handler).
    if (!launched)
        ToastService::instance()->showToast(Failures::generic);
}
