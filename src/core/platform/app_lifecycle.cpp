/*
 * Maps the application's Qt state to the two life-cycle states, and hands one shared instance,
 * parented to the application object, to both C++ and QML.
 */
#include "core/platform/app_lifecycle.h"

#include <QGuiApplication>
#include <QJSEngine>

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent)
{
    // Without a QGuiApplication nothing follows the application's state, and only notify() emits.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (!m_followsApplication)
                return;
            // Suspended and hidden states emit nothing; only active and inactive map to a
            // life-cycle state.
            if (state == Qt::ApplicationActive)
                emit stateChanged(AppLifecycleState::Resumed);
            else if (state == Qt::ApplicationInactive)
                emit stateChanged(AppLifecycleState::Inactive);
        });
    }
}

AppLifecycle *AppLifecycle::instance()
{
    static AppLifecycle *const lifecycle = new AppLifecycle(QCoreApplication::instance());
    return lifecycle;
}

void AppLifecycle::setFollowsApplication(bool follows)
{
    m_followsApplication = follows;
}

void AppLifecycle::notify(AppLifecycleStateNs::AppLifecycleState state)
{
    emit stateChanged(state);
}

AppLifecycle *AppLifecycleForeign::create(QQmlEngine *, QJSEngine *)
{
    AppLifecycle *lifecycle = AppLifecycle::instance();
    // C++ ownership keeps the QML engine from deleting the shared instance when it collects its
    // wrapper.
    QJSEngine::setObjectOwnership(lifecycle, QJSEngine::CppOwnership);
    return lifecycle;
}
