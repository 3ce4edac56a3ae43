#pragma once

#include "features/intro_screen/intro_screen_routes.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the intro screen's buttons lead, for its QML: the route names the application handed
// the intro screen at start-up (read once, they do not change while it runs).
class IntroScreenTargets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString signIn READ signIn CONSTANT)
    Q_PROPERTY(QString registration READ registration CONSTANT)
    Q_PROPERTY(QString serverSetup READ serverSetup CONSTANT)

public:
    using QObject::QObject;

    QString signIn() const { return IntroScreenRoutes::targets().signIn; }
    QString registration() const { return IntroScreenRoutes::targets().registration; }
    QString serverSetup() const { return IntroScreenRoutes::targets().serverSetup; }
};
