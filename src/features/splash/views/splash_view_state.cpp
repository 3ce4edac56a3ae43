/*
 * Holds the splash's controller and starts its start road, either at once or after the view's next
 * frame.
 */
#include "features/splash/views/splash_view_state.h"

#include "core/platform/after_frame.h"
#include "features/splash/controllers/splash_controller.h"

SplashViewState::SplashViewState(QObject *parent) : QObject(parent) {}

void SplashViewState::setController(SplashController *controller)
{
    // Setting the same controller again emits nothing.
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void SplashViewState::start(QQuickItem *view)
{
    if (!m_controller)
        return;
    if (!view) {
        m_controller->startRoad();
        return;
    }
    afterNextFrame(view, m_controller, [controller = m_controller.data()] { controller->startRoad(); });
}
