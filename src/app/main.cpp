#include "app/app_startup.h"
#include "app/setup_locator.h"
#include "core/phone/analytics/analytics_service.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    prepareApplication();
    setupLocator();
    phoneStartup();
    setupSharedControllers();
    registerRoutes();
    evictProfilePictures();

    int exitCode = 0;
    {
        const std::unique_ptr<AnalyticsObserver> analyticsObserver = installAnalyticsObserver();
        notificationsSetup();
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.load(QUrl(QStringLiteral("qrc:/Kavro/App/App.qml")));
        auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                      : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window)
            return 1;
        prepareTls(window);
        prepareWindow(window);
        exitCode = GuardedApplication::exec();
    }
    // Controllers and services go before the application object, newest first.
    locator().reset();
    return exitCode;
}
