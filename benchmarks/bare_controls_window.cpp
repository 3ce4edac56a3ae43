// The baseline of the start-up benchmark: a bare Qt Quick Controls window in the Material style,
// of the application's size, with one label, shown as soon as it is loaded.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "import QtQuick.Controls\n"
                                      "ApplicationWindow {\n"
                                      "    width: 1280\n"
                                      "    height: 800\n"
                                      "    visible: true\n"
                                      "    Label { anchors.centerIn: parent; text: \"Kavro\" }\n"
                                      "}\n"));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
