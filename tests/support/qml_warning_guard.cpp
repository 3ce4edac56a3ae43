#include "support/qml_warning_guard.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

namespace testsupport {

namespace {

// The handler the guard passes every message on to: the test library's, which prints it, fails
// the test on a message it was told to fail on, or swallows one the test ignores.
QtMessageHandler testLibraryHandler = nullptr;
bool installed = false;

// Printed by the QML engine and the Qt Quick types, or by the QML code itself.
bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return false;
    const QLatin1StringView category(context.category ? context.category : "");
    if (category == QLatin1StringView("qml") || category == QLatin1StringView("js")
        || category.startsWith(QLatin1StringView("qt.qml")) || category.startsWith(QLatin1StringView("qt.quick")))
        return true;
    // "qrc:/.../X.qml:47:5: QML ListView: ...", "QQmlComponent: Component is not ready"...
    static const QRegularExpression qmlOrigin(
        QStringLiteral(R"(^(QQml\w*:|QML \w|(qrc|file):\S*:\d+(:\d+)?: |\S+\.qml(:\d+)*: ))"));
    return qmlOrigin.match(message).hasMatch();
}

void guard(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The test library's handler then fails the running test on it, unless the test ignores
    // that message (an ignored message takes precedence over a failing one).
    if (isQmlWarning(type, context, message) && QThread::currentThread() == QCoreApplication::instance()->thread())
        QTest::failOnWarning(message.toUtf8().constData());
    testLibraryHandler(type, context, message);
}

// The test library installs its own message handler when the first test case starts (and puts
// the one before it back at the end): the guard goes on top of it once a test function runs.
void installOnTheTestLibrary()
{
    if (installed || !QTest::currentTestFunction())
        return;
    testLibraryHandler = qInstallMessageHandler(guard);
    installed = testLibraryHandler != nullptr;
    if (!installed)
        qInstallMessageHandler(nullptr);
}

}  // namespace

void failOnQmlWarnings(QQmlEngine *engine)
{
    static const bool watching = [] {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         QCoreApplication::instance(), &installOnTheTestLibrary);
        return true;
    }();
    Q_UNUSED(watching);
    // An engine warning is signalled before it is printed: the guard is in place to catch it.
    QObject::connect(engine, &QQmlEngine::warnings, engine, &installOnTheTestLibrary);
}

}  // namespace testsupport
