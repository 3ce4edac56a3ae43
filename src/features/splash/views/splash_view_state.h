#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class SplashController;

// The state of the splash screen: it has nothing to show but its spinner, and starts the
// controller's start road once the window that shows it has drawn its first frame, so that the
// road (the secure store's first reads) is not on the way to that frame.
class SplashViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SplashController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit SplashViewState(QObject *parent = nullptr);

    SplashController *controller() const { return m_controller; }
    void setController(SplashController *controller);

    // The screen calls it when it is made; without a view, the road starts at once.
    Q_INVOKABLE void start(QQuickItem *view);

signals:
    void controllerChanged();

private:
    QPointer<SplashController> m_controller;
};
