#pragma once

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace AppLifecycleStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(AppLifecycleState)

// The application's state as screens care about it: it no longer has the user's attention
// (another window took the focus, the phone locked), or it has it again.
enum class AppLifecycleState { Inactive, Resumed };
Q_ENUM_NS(AppLifecycleState)
}  // namespace AppLifecycleStateNs

using AppLifecycleState = AppLifecycleStateNs::AppLifecycleState;

// The application's life-cycle changes, delivered to whoever connects to stateChanged. It
// follows the application's state; tests switch that off and drive the changes themselves.
class AppLifecycle : public QObject
{
    Q_OBJECT

public:
    static AppLifecycle *instance();

    // Whether the application's own state changes are delivered (on by default).
    Q_INVOKABLE void setFollowsApplication(bool follows);
    // Delivers a change as the platform would.
    Q_INVOKABLE void notify(AppLifecycleStateNs::AppLifecycleState state);

signals:
    void stateChanged(AppLifecycleStateNs::AppLifecycleState state);

private:
    explicit AppLifecycle(QObject *parent = nullptr);

    bool m_followsApplication = true;
};

// QML's AppLifecycle singleton: AppLifecycle::instance() (foreign, see NavigationServiceForeign).
struct AppLifecycleForeign
{
    Q_GADGET
    QML_FOREIGN(AppLifecycle)
    QML_NAMED_ELEMENT(AppLifecycle)
    QML_SINGLETON

public:
    static AppLifecycle *create(QQmlEngine *, QJSEngine *);
};
