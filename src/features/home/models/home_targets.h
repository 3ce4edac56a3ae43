#pragma once

#include "core/navigation/route_hooks.h"
#include "features/home/home_routes.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the hub's tiles and header lead, for its QML: the route names the application handed
// the hub at start-up (read once, they do not change while it runs).
class HomeTargets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lists READ lists CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    Q_PROPERTY(QString newSession READ newSession CONSTANT)
    Q_PROPERTY(QString history READ history CONSTANT)
    Q_PROPERTY(QString search READ search CONSTANT)
    Q_PROPERTY(QString profile READ profile CONSTANT)

public:
    using QObject::QObject;

    QString lists() const { return HomeRoutes::targets().lists; }
    QString notes() const { return HomeRoutes::targets().notes; }
    QString newSession() const { return HomeRoutes::targets().newSession; }
    QString history() const { return HomeRoutes::targets().history; }
    QString search() const { return HomeRoutes::targets().search; }
    // "Mon profile" of the header's menu.
    QString profile() const { return routeHooks().profile; }
};
