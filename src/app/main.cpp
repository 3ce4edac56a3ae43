#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include "kavro_qml_plugins.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kavro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kavro"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Kavro/App/App.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
