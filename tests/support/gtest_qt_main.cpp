// Entry point of every GoogleTest executable: a GUI application object (images, fonts and
// QML need one) before the tests run.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("KavroTests"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kavro"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the tests left for deletion on a later turn of the event loop (a window's textures,
    // a finished call's reply) is deleted now, as the application's own loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
