#include "app/app_startup.h"

#include "core/constants/app_constants.h"
#include "core/constants/build_type.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/network/network_image_cache.h"
#include "core/network/tls_configuration.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/phone/push/fcm_service.h"
#include "core/platform/after_frame.h"
#include "core/platform/platform_info.h"
#include "core/platform/toolkit_translations.h"
#include "core/platform/window_manager.h"
#include "core/service_locator/locator.h"
#include "core/ui/focus_owner.h"
#include "core/ui/fonts.h"

#include <QEvent>
#include <QLocale>
#include <QQuickStyle>
#include <QQuickWindow>

#include <exception>
#include <typeinfo>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QGuiApplication(argc, argv) {}

namespace {
CrashReporter *g_frameworkErrorReporter = nullptr;
QtMessageHandler g_previousMessageHandler = nullptr;

// Framework errors (critical and fatal messages) are shown as the toolkit shows them, then
// reported fatal.
void frameworkErrorHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
    if (g_frameworkErrorReporter && (type == QtCriticalMsg || type == QtFatalMsg)) {
        (void)g_frameworkErrorReporter->recordFatalError(message,
                                                         QString::fromUtf8(context.function ? context.function : ""),
                                                         QStringLiteral("Framework error"));
    }
}
}  // namespace

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        reportUnhandledError(std::current_exception(), receiver, event);
        return false;
    }
}

void GuardedApplication::reportFatalErrorsTo(CrashReporter *reporter)
{
    g_frameworkErrorReporter = reporter;
    static const bool installed = [] {
        g_previousMessageHandler = qInstallMessageHandler(frameworkErrorHandler);
        return true;
    }();
    Q_UNUSED(installed);
}

QCoro::Task<void> phoneStartup()
{
    if (!PlatformInfo::isPhone())
        co_return;
    CrashReporter *reporter = locator().get<CrashReporter>();
    co_await reporter->setCollectionEnabled(true);
    (void)reporter->setCustomKey(QStringLiteral("Build type"), buildTypeName(buildType));
    GuardedApplication::reportFatalErrorsTo(reporter);
    co_await locator().get<AnalyticsService>()->setCollectionEnabled(true);
}

void prepareTls(QQuickWindow *window)
{
    afterNextFrame(window, window, [] { (void)network::tlsConfiguration(); });
}

void reportUnhandledError(std::exception_ptr error, const QObject *receiver, const QEvent *event)
{
    // The error's own text may hold user data: the log and the report name its kind and where
    // it surfaced, never its text.
    QString kind = QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const Failure &failure) {
        kind = QStringLiteral("Failure of kind %1").arg(int(failure.kind));
    } catch (const std::exception &exception) {
        kind = QString::fromLatin1(typeid(exception).name());
    } catch (...) {
    }
    const QString where = QStringLiteral("event %1 for %2")
                              .arg(event ? int(event->type()) : -1)
                              .arg(receiver ? QString::fromLatin1(receiver->metaObject()->className())
                                            : QStringLiteral("nothing"));
    qCritical("An error escaped to the event loop: %s (%s)", qPrintable(kind), qPrintable(where));
    // Once framework errors are reported, the critical message above has been reported already.
    if (!g_frameworkErrorReporter && locator().isRegistered<CrashReporter>())
        locator().get<CrashReporter>()->recordFatalError(kind, QString(), where);
}

void prepareApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Kavro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kavro"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KAVRO_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kavro"));

    QQuickStyle::setStyle(QStringLiteral("Material"));

    // French only, the toolkit's own texts included where its translations are installed.
    QLocale::setDefault(QLocale(QLocale::French));
    installToolkitTranslations();

    loadApplicationFonts();
    // The owner of where the keys go watches them from the first one: a page or a step that a
    // key brings knows it.
    FocusOwner::instance();
}

void evictProfilePictures()
{
    auto *images = locator().get<NetworkImageCache>();
    for (const QString &logo : {QStringLiteral("false"), QStringLiteral("true")}) {
        const QString address = appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=") + logo;
        images->evict(address);
    }
}

void prepareWindow(QQuickWindow *window)
{
    locator().registerLazySingleton<WindowManager>([window] { return new QuickWindowManager(window); });
    WindowManager *manager = locator().get<WindowManager>();
    manager->waitUntilReadyToShow(QSize(370, 700), [manager] {
        manager->show();
        manager->focus();
    });
}

std::unique_ptr<AnalyticsObserver> installAnalyticsObserver()
{
    const auto *analytics = locator().get<AnalyticsService>();
    if (!analytics->hasClient())
        return nullptr;
    return analytics->getAnalyticsObserver(locator().get<NavigationService>());
}

QCoro::Task<void> notificationsSetup()
{
    FCMService *fcm = locator().get<FCMService>();
    std::optional<QString> error;
    try {
        co_await fcm->notificationsSetup();
    } catch (const Failure &failure) {
        error = failure.message;
    } catch (const std::exception &exception) {
        error = QString::fromLocal8Bit(exception.what());
    }
    if (error)
        co_await locator().get<CrashReporter>()->recordFatalError(*error, QString(),
                                                                  QStringLiteral("Notifications setup error"));
}
