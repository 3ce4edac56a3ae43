#include "app/app_startup.h"
#include "app/setup_locator.h"

#include <QQmlApplicationEngine>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    prepareApplication();
    setupLocator();
    setupSharedControllers();
    registerRouteControllers();

    int exitCode = 0;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.load(QUrl(QStringLiteral("qrc:/Kavro/App/App.qml")));
        if (engine.rootObjects().isEmpty())
            return 1;
        exitCode = GuardedApplication::exec();
    }
    // Controllers and services go before the application object, newest first.
    sharedControllers().reset();
    locator().reset();
    return exitCode;
}
