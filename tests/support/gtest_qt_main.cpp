// Entry point of every GoogleTest executable: a GUI application object (images, fonts and
// QML need one) before the tests run.
#include "core/network/tls_configuration.h"
#include "core/service_locator/locator.h"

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
    // Only the extra CA vouches for the local back-end; the tests of the TLS settings themselves
    // put the system's CAs back.
    network::leaveOutSystemCasForTesting(true);
    const int result = RUN_ALL_TESTS();
    // The services a test left registered go before the application object, newest first, as in
    // the application: the shared access manager, for one, closes its encrypted connections
    // while Qt's TLS back-end is still loaded (later, its teardown freed memory twice).
    locator().reset();
    // What the tests left for deletion on a later turn of the event loop (a window's textures,
    // a finished call's reply) is deleted now, as the application's own loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
