/*
 * Desktop URL launching. canLaunch checks that the address has a scheme with a system handler,
 * launch passes the address to QDesktopServices, and launchIfPossible chains the two.
 */
#include "core/platform/url_launcher.h"

#include <QDesktopServices>
#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {
bool hasHandler(const QString &scheme)
{
#ifdef Q_OS_WIN
    // Windows lists the schemes it can open under HKEY_CLASSES_ROOT, marked "URL Protocol".
    return QSettings(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme, QSettings::NativeFormat)
        .contains(QStringLiteral("URL Protocol"));
#else
    // Elsewhere only the schemes every desktop opens.
    static const QStringList known{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                   QStringLiteral("file")};
    return known.contains(scheme);
#endif
}
}  // namespace

QCoro::Task<bool> DesktopUrlLauncher::canLaunch(QUrl url)
{
    co_return url.isValid() && !url.scheme().isEmpty() && hasHandler(url.scheme().toLower());
}

QCoro::Task<bool> DesktopUrlLauncher::launch(QUrl url)
{
    co_return QDesktopServices::openUrl(url);
}

QCoro::Task<bool> launchIfPossible(UrlLauncher *launcher, QUrl url)
{
    const bool canLaunch = co_await launcher->canLaunch(url);
    if (canLaunch)
        co_await launcher->launch(url);
    // Reports whether a launch was attempted, not whether the system accepted it.
    co_return canLaunch;
}
