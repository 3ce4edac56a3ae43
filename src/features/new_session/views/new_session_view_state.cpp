/*
 * Gives each wizard step the shared session controller and navigator from the locator, and ties
 * the step to one route, so its openness and page storage follow that route.
 */
#include "features/new_session/views/new_session_view_state.h"

#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "features/new_session/engine/controllers/new_session_controller.h"

NewSessionViewState::NewSessionViewState(QObject *parent)
    : QObject(parent), m_controller(locator().get<NewSessionController>()),
      m_navigation(locator().get<NavigationService>()), m_routeId(m_navigation->currentRouteId())
{
    connect(m_controller, &NewSessionController::changed, this, &NewSessionViewState::changed);
}

bool NewSessionViewState::isOpen() const
{
    return m_navigation->isRouteOpen(m_routeId);
}

PageStorage *NewSessionViewState::routePageStorage() const
{
    return m_navigation->pageStorage(m_routeId);
}
