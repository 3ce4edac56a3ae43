/*
 * Turns e-mail links into navigation. readLink keeps a link only when its query has email, code
 * and screen, the email is valid and the code is four characters long and numeric. A launch link
 * only gets a snack bar. Links that arrive later go through handleScreensLogic. It looks up the
 * screen in a static registry filled by registerLinkScreen, checks the stored sign-in and address
 * when the entry requires it, and makes the entry's route the only one on the navigation stack.
 */
#include "core/phone/links/dynamic_links_service.h"

#include "core/constants/app_constants.h"
#include "core/extensions/string_extensions.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/phone/links/email_link_source.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"

#include <QUrlQuery>

namespace {

constexpr int codeLength = 4;

}  // namespace

DynamicLinksService::DynamicLinksService(NavigationService *navigation, SnackbarService *snackbar,
                                         EmailLinkSource *links, CrashReporter *crashReporter, QObject *parent)
    : QObject(parent), m_navigation(navigation), m_snackbar(snackbar), m_links(links), m_crashReporter(crashReporter)
{
}

bool DynamicLinksService::areQueryParametersValid(const QString &email, const QString &code)
{
    // A code of 3 or 5 characters fails on its length before isNumeric is asked.
    return !email.isEmpty() && StringExtensions::isValidEmail(email) && code.size() == codeLength
           && StringExtensions::isNumeric(code);
}

std::optional<DynamicLinksService::Link> DynamicLinksService::readLink(const QUrl &link)
{
    const QUrlQuery query(link);
    const QString names[] = {QStringLiteral("email"), QStringLiteral("code"), QStringLiteral("screen")};
    for (const QString &name : names) {
        // A key that is present with an empty value passes here; an empty email then fails
        // validation below.
        if (!query.hasQueryItem(name))
            return std::nullopt;
    }
    // Fully decoded, so a percent-encoded character such as %40 in the address becomes @ before
    // validation.
    Link parameters{query.queryItemValue(names[0], QUrl::FullyDecoded),
                    query.queryItemValue(names[1], QUrl::FullyDecoded),
                    query.queryItemValue(names[2], QUrl::FullyDecoded)};
    if (!areQueryParametersValid(parameters.email, parameters.code))
        return std::nullopt;
    return parameters;
}

QCoro::Task<void> DynamicLinksService::handleDynamicLinksInTerminatedState()
{
    if (!PlatformInfo::isPhone())
        co_return;
    const std::optional<QUrl> link = co_await m_links->initialLink();
    // A valid launch link is not acted upon, only answered with a snack bar.
    if (link && readLink(*link))
        showSnackbar(QStringLiteral("L'application était fermée, cliquez de nouveau sur le lien pour vérifier l'email"));
}

QCoro::Task<void> DynamicLinksService::handleDynamicLinksInBackgroundOrForegroundState()
{
    // The flag keeps repeated calls from connecting the handlers twice, which would handle each
    // link twice.
    if (m_isListening || !PlatformInfo::isPhone())
        co_return;
    m_isListening = true;
    connect(m_links, &EmailLinkSource::linkReceived, this, [this](const QUrl &link) {
        if (const std::optional<Link> parameters = readLink(link))
            handleScreensLogic(*parameters);  // each link is its own task
    });
    // The listener stays: a broken link must not stop the next ones.
    connect(m_links, &EmailLinkSource::linkError, this, [this](const QString &error) {
        // Not awaited; every link error is recorded under the same fixed reason.
        m_crashReporter->recordFatalError(error, QString(),
                                          QStringLiteral("Dynamic links background or foreground state error"));
    });
    co_return;
}

namespace {
QHash<QString, DynamicLinksService::LinkScreen> &linkScreens()
{
    // A function-local static is built on first use, so registrations made during start-up never
    // meet an unconstructed map.
    static QHash<QString, DynamicLinksService::LinkScreen> screens;
    return screens;
}
}  // namespace

void DynamicLinksService::registerLinkScreen(const QString &screen, LinkScreen handling)
{
    // insert replaces any earlier handling registered for the same screen.
    linkScreens().insert(screen, std::move(handling));
}

void DynamicLinksService::clearLinkScreens()
{
    linkScreens().clear();
}

QCoro::Task<void> DynamicLinksService::handleScreensLogic(Link link)
{
    const auto found = linkScreens().constFind(link.screen);
    if (found == linkScreens().constEnd())
        co_return;
    // Copied out of the registry because the coroutine may suspend below, and a later
    // clearLinkScreens or re-registration would invalidate the iterator.
    const LinkScreen handling = *found;
    if (handling.requiresSignedInOwner) {
        const bool isLogged = co_await checkIsUserLoggedBeforeHandlingDynamicLinks();
        // Requires both a complete stored sign-in and an exact match between the link's address
        // and the signed-in one.
        if (!isLogged || link.email != appConstants().email()) {
            showSnackbar(QStringLiteral("Vous devez d'abord vous connecter avant de terminer cette action"));
            co_return;
        }
    }
    const LinkRoute route = handling.route(link);
    // Replaces the whole stack, so back navigation cannot return to what was open before the link.
    m_navigation->pushNamedAndRemoveAll(route.name, route.arguments);
}

QCoro::Task<bool> DynamicLinksService::checkIsUserLoggedBeforeHandlingDynamicLinks()
{
    LocalStorageService *storage = locator().get<LocalStorageService>();
    // Stops at the first key whose read yields nothing; all four keys must be stored.
    for (const char *key : {"token", "firstName", "lastName", "email"}) {
        const auto value = co_await storage->readData(QString::fromLatin1(key));
        if (!value)
            co_return false;
    }
    co_return true;
}

void DynamicLinksService::showSnackbar(const QString &text)
{
    m_snackbar->showSnackbar(text);
}
